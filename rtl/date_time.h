#pragma once
// The date-time value: a double counting days from 1899-12-30 00:00, its
// fraction the time of day (1970-01-01 00:00 is 25569.0). Before 1899-12-30
// the whole part counts back and the fraction still counts forward from
// midnight, so -1.25 is 1899-12-29 06:00. Dates follow the proleptic
// Gregorian calendar from 0001-01-01 to 9999-12-31.
#include <cstdint>
#include <optional>

namespace rtl {

inline constexpr int64_t kMillisecondsPerDay = 86'400'000;
// Day number of 1899-12-30 when 0001-01-01 is day 1.
inline constexpr int64_t kDayNumberOfDateTimeZero = 693'594;
// 1970-01-01 00:00 as a date-time value.
inline constexpr double kUnixEpochDateTime = 25569.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1 to 12

// Empty when the date does not exist (30 February, day 0, year 0 or 10000).
std::optional<double> TryEncodeDate(int year, int month, int day);
// Empty unless 0 <= hour < 24, minute and second < 60, millisecond < 1000.
std::optional<double> TryEncodeTime(int hour, int minute, int second, int millisecond);
// The date with the time of day; empty when either does not exist.
std::optional<double> TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                        int millisecond);
// As the Try forms, raising EConvertError for a date or time that does not exist.
double EncodeDate(int year, int month, int day);
double EncodeTime(int hour, int minute, int second, int millisecond);

struct DateTimeParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The calendar date and time of day, rounded to the nearest millisecond.
// Raises EConvertError for a value that is not finite or lies so far out that
// its milliseconds leave the 64-bit range.
DateTimeParts DecodeDateTime(double dateTime);

// The form the field layer keeps date-times in: day number (0001-01-01 is
// day 1) times 86,400,000 plus the milliseconds since midnight. Both
// directions round to whole milliseconds and raise EConvertError for values
// outside the 64-bit millisecond range.
double DateTimeToTimeStampMilliseconds(double dateTime);
double TimeStampMillisecondsToDateTime(double timeStamp);
// That form of a date and time of day, made from its parts without the
// date-time value between: the same as DateTimeToTimeStampMilliseconds of
// TryEncodeDateTime's value; empty when either does not exist.
// Into stamp (false: none, stamp unchanged), with no optional for a loop's
// read to load whole at each call.
bool EncodeTimeStampMillisecondsInto(int year, int month, int day, int hour, int minute, int second, double& stamp);
inline std::optional<double> TryEncodeTimeStampMilliseconds(int year, int month, int day, int hour, int minute,
                                                            int second) {
    double stamp = 0;
    return EncodeTimeStampMillisecondsInto(year, month, day, hour, minute, second, stamp) ? std::optional(stamp)
                                                                                          : std::nullopt;
}

}  // namespace rtl
