// Date-time values: days since 1899-12-30 with the time as a fraction, made and taken apart.
#include "rtl/date_time.h"

#include <array>

#include "rtl/exception.h"

namespace rtl {

namespace {

// Day number (0001-01-01 is 1) of a proleptic Gregorian date: days before
// the year, before the month (March-based, so the leap day comes last), then
// the day itself.
constexpr int64_t DayNumberOfDate(int year, int month, int day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t marchMonth = month > 2 ? month - 3 : month + 9;
    const int64_t dayOfYear = (153 * marchMonth + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 0000-03-01 is day number -305 of the count.
    return era * 146097 + dayOfEra - 305;
}

void DateOfDayNumber(int64_t dayNumber, DateTimeParts& parts) {
    const int64_t z = dayNumber + 305;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t marchMonth = (5 * dayOfYear + 2) / 153;
    parts.day = static_cast<int>(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
    parts.month = static_cast<int>(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    parts.year = static_cast<int>(yearOfEra + era * 400 + (parts.month <= 2 ? 1 : 0));
}

// Rounds to a whole number that a 64-bit integer holds; the bound is the
// first power of two outside the range, which a double represents exactly.
// Halves round away from zero, as std::round does, without its library
// call: every typed date-time read rounds twice.
int64_t RoundToInt64(double value) {
    constexpr double kLimit = 9223372036854775808.0;
    if (!(value > -kLimit && value < kLimit)) {
        // Only a value within half of the bound rounds inside it, and none
        // does: the doubles next to 2^63 are whole numbers.
        throw EConvertError("Date-time value out of range");
    }
    const auto whole = static_cast<int64_t>(value);  // toward zero
    const double rest = value - static_cast<double>(whole);
    if (rest >= 0.5) return whole + 1;
    if (rest <= -0.5) return whole - 1;
    return whole;
}

struct TimeStamp {
    int64_t dayNumber;
    int64_t millisecond;  // since midnight
};

// Whole milliseconds of the value, split into the day and the time of day.
// Before 1899-12-30 the whole days count back while the time of day counts
// forward, which the magnitude-then-negate split gives.
TimeStamp TimeStampOf(double dateTime) {
    const int64_t total = RoundToInt64(dateTime * static_cast<double>(kMillisecondsPerDay));
    const int64_t magnitude = total < 0 ? -total : total;
    const int64_t days = magnitude / kMillisecondsPerDay;
    return TimeStamp{(total < 0 ? -days : days) + kDayNumberOfDateTimeZero, magnitude % kMillisecondsPerDay};
}

double DateTimeOf(const TimeStamp& stamp) {
    const auto days = static_cast<double>(stamp.dayNumber - kDayNumberOfDateTimeZero);
    // A date alone, as most date cells are, needs no division.
    const double fraction = stamp.millisecond == 0
                                ? 0.0
                                : static_cast<double>(stamp.millisecond) / static_cast<double>(kMillisecondsPerDay);
    return days < 0 ? days - fraction : days + fraction;
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

namespace {

// The checks of every encoding: the date and the time of day exist.
bool DateExists(int year, int month, int day) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

bool TimeExists(int hour, int minute, int second, int millisecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

}  // namespace

std::optional<double> TryEncodeDate(int year, int month, int day) {
    if (!DateExists(year, month, day)) return std::nullopt;
    return static_cast<double>(DayNumberOfDate(year, month, day) - kDayNumberOfDateTimeZero);
}

std::optional<double> TryEncodeTime(int hour, int minute, int second, int millisecond) {
    if (!TimeExists(hour, minute, second, millisecond)) return std::nullopt;
    const int64_t total = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<double>(total) / static_cast<double>(kMillisecondsPerDay);
}

std::optional<double> TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                        int millisecond) {
    const auto date = TryEncodeDate(year, month, day);
    const auto time = TryEncodeTime(hour, minute, second, millisecond);
    if (!date || !time) return std::nullopt;
    return *date < 0 ? *date - *time : *date + *time;
}

double EncodeDate(int year, int month, int day) {
    const auto date = TryEncodeDate(year, month, day);
    if (!date) throw EConvertError("Invalid argument to date encode");
    return *date;
}

double EncodeTime(int hour, int minute, int second, int millisecond) {
    const auto time = TryEncodeTime(hour, minute, second, millisecond);
    if (!time) throw EConvertError("Invalid argument to time encode");
    return *time;
}

DateTimeParts DecodeDateTime(double dateTime) {
    const TimeStamp stamp = TimeStampOf(dateTime);
    DateTimeParts parts;
    DateOfDayNumber(stamp.dayNumber, parts);
    const auto ms = static_cast<int>(stamp.millisecond);
    parts.hour = ms / 3'600'000;
    parts.minute = ms / 60'000 % 60;
    parts.second = ms / 1000 % 60;
    parts.millisecond = ms % 1000;
    return parts;
}

double DateTimeToTimeStampMilliseconds(double dateTime) {
    const TimeStamp stamp = TimeStampOf(dateTime);
    return static_cast<double>(stamp.dayNumber) * static_cast<double>(kMillisecondsPerDay) +
           static_cast<double>(stamp.millisecond);
}

namespace {

// The day numbers of the first of every month of the years most cells name,
// and of the January after each: a date of them is found, and its month's
// length told, by two looks instead of the count of days before it.
constexpr int kFirstTabledYear = 1900;
constexpr int kTabledYears = 256;
using MonthStarts = std::array<std::array<int32_t, 13>, kTabledYears>;
constexpr MonthStarts MakeMonthStarts() {
    MonthStarts starts{};
    for (int y = 0; y < kTabledYears; ++y) {
        for (int m = 0; m < 12; ++m)
            starts[y][m] = static_cast<int32_t>(DayNumberOfDate(kFirstTabledYear + y, m + 1, 1));
        starts[y][12] = static_cast<int32_t>(DayNumberOfDate(kFirstTabledYear + y + 1, 1, 1));
    }
    return starts;
}
constexpr MonthStarts kMonthStarts = MakeMonthStarts();

}  // namespace

bool EncodeTimeStampMillisecondsInto(int year, int month, int day, int hour, int minute, int second, double& stamp) {
    const int64_t millisecond = ((hour * int64_t{60} + minute) * 60 + second) * 1000;
    if (year >= kFirstTabledYear && year < kFirstTabledYear + kTabledYears && month >= 1 && month <= 12) {
        const std::array<int32_t, 13>& starts = kMonthStarts[static_cast<size_t>(year - kFirstTabledYear)];
        const int32_t first = starts[static_cast<size_t>(month - 1)];
        if (day < 1 || day > starts[static_cast<size_t>(month)] - first || !TimeExists(hour, minute, second, 0)) {
            return false;
        }
        stamp = static_cast<double>((first + day - 1) * kMillisecondsPerDay + millisecond);
        return true;
    }
    if (!DateExists(year, month, day) || !TimeExists(hour, minute, second, 0)) return false;
    stamp = static_cast<double>(DayNumberOfDate(year, month, day) * kMillisecondsPerDay + millisecond);
    return true;
}

double TimeStampMillisecondsToDateTime(double timeStamp) {
    const int64_t total = RoundToInt64(timeStamp);
    return DateTimeOf(TimeStamp{total / kMillisecondsPerDay, total % kMillisecondsPerDay});
}

}  // namespace rtl
