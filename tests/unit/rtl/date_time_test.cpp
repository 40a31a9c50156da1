/*
 * Checks the conversions between calendar parts, date-time values and time stamps. A date-time is
 * a double that counts days from 1899-12-30, with the time of day as its fraction; a stamp counts
 * milliseconds, and 0001-01-01 is its day 1. Fixed cases pin down each encoder first, then the
 * decoders and the stamp functions are held against those encoders, so an encoder that breaks
 * makes later tests fail as well. The Try forms answer an impossible date or time with an empty
 * optional, where the plain forms raise EConvertError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "rtl/date_time.h"
#include "rtl/exception.h"

namespace {

struct DateCase {
    int year, month, day;
    double value;
};

// 1900-03-01 is 61 because February 1900 has 28 days: January 1st is 2, February 1st is 33, and 33
// + 28 = 61. The two dates of October 1582 lie 11 days apart, so no days are skipped where the
// Julian calendar historically ended.
TEST(EncodeDate, CountsDaysFrom18991230InTheProlepticGregorianCalendar) {
    const DateCase cases[] = {
        {1899, 12, 30, 0},       {1899, 12, 29, -1},     {1970, 1, 1, 25569},    {2000, 1, 1, 36526},
        {1900, 3, 1, 61},        {2000, 2, 29, 36585},   {2000, 3, 1, 36586},    {1, 1, 1, -693593},
        {9999, 12, 31, 2958465}, {1600, 2, 29, -109512}, {1582, 10, 4, -115869}, {1582, 10, 15, -115858},
    };
    for (const auto& c : cases) {
        // An empty optional is unequal to any number, so a date refused by mistake fails here
        // without being dereferenced.
        EXPECT_EQ(rtl::TryEncodeDate(c.year, c.month, c.day), c.value) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(EncodeDate, RefusesDatesThatDoNotExist) {
    // 1900 and 2100 divide by 100 but not by 400 and so have no February 29th. The last two rows
    // sit just outside the accepted years, 1 to 9999.
    const int cases[][3] = {{2005, 2, 30}, {1900, 2, 29}, {2100, 2, 29}, {2005, 4, 31}, {2005, 1, 0},
                            {2005, 1, 32}, {2005, 0, 10}, {2005, 13, 1}, {0, 1, 1},     {10000, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_FALSE(rtl::TryEncodeDate(c[0], c[1], c[2])) << c[0] << "-" << c[1] << "-" << c[2];
    }
    EXPECT_THROW(rtl::EncodeDate(2005, 2, 30), rtl::EConvertError);
}

TEST(EncodeTime, IsTheFractionOfTheDayAndRefusesImpossibleTimes) {
    EXPECT_EQ(rtl::TryEncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(rtl::TryEncodeTime(6, 0, 0, 0), 0.25);
    // The comparison is exact, so the encoder must give the very double that dividing the
    // milliseconds of the day by 86400000 gives.
    EXPECT_EQ(rtl::TryEncodeTime(0, 0, 0, 1), 1.0 / 86400000);
    EXPECT_EQ(rtl::TryEncodeTime(23, 59, 59, 999), 86399999.0 / 86400000);
    // Each row puts one field just out of range. 24:00 is not taken as the end of a day, nor
    // second 60 as a leap second.
    const int bad[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& t : bad) EXPECT_FALSE(rtl::TryEncodeTime(t[0], t[1], t[2], t[3]));
    EXPECT_THROW(rtl::EncodeTime(24, 0, 0, 0), rtl::EConvertError);
}

// Below zero the fraction is subtracted from the day: 1899-12-29 is -1 and 06:00 is a quarter,
// which gives -1.25 and not -0.75. Adding a time to a negative date with plain arithmetic would
// name another moment.
TEST(EncodeDateTime, TimeOfDayCountsForwardAlsoBefore18991230) {
    EXPECT_EQ(rtl::TryEncodeDateTime(2000, 1, 1, 12, 0, 0, 0), 36526.5);
    EXPECT_EQ(rtl::TryEncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
    EXPECT_FALSE(rtl::TryEncodeDateTime(2005, 2, 30, 0, 0, 0, 0));
    EXPECT_FALSE(rtl::TryEncodeDateTime(2005, 2, 1, 25, 0, 0, 0));
}

// Compares all seven parts as one tuple, so a wrong value gives a single failure that shows both
// sets of parts.
void ExpectParts(double value, rtl::DateTimeParts expected) {
    const rtl::DateTimeParts p = rtl::DecodeDateTime(value);
    EXPECT_EQ(std::tie(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond),
              std::tie(expected.year, expected.month, expected.day, expected.hour, expected.minute, expected.second,
                       expected.millisecond))
        << value;
}

TEST(DecodeDateTime, GivesDateAndTimeRoundedToMilliseconds) {
    ExpectParts(0, {1899, 12, 30, 0, 0, 0, 0});
    ExpectParts(-1.25, {1899, 12, 29, 6, 0, 0, 0});
    ExpectParts(25569.5, {1970, 1, 1, 12, 0, 0, 0});
    ExpectParts(*rtl::TryEncodeDateTime(2005, 1, 31, 12, 34, 56, 789), {2005, 1, 31, 12, 34, 56, 789});
    // 0.4 ms before midnight rounds up to it, and the carry has to reach day, month and year. 0.6
    // ms before it rounds to the last millisecond of 1999 instead.
    ExpectParts(36526 - 0.4 / 86400000, {2000, 1, 1, 0, 0, 0, 0});
    ExpectParts(36526 - 0.6 / 86400000, {1999, 12, 31, 23, 59, 59, 999});
    ExpectParts(-693593, {1, 1, 1, 0, 0, 0, 0});
    ExpectParts(2958465.5, {9999, 12, 31, 12, 0, 0, 0});
}

TEST(DecodeDateTime, InvertsEncodeDateOverTheWholeCalendar) {
    // Steps of a week keep the loop to 521723 dates and still meet every month several times. The
    // last one lies four days before 9999-12-31, which the fixed cases cover.
    for (int day = -693593; day <= 2958465; day += 7) {
        const rtl::DateTimeParts p = rtl::DecodeDateTime(day);
        ASSERT_EQ(rtl::TryEncodeDate(p.year, p.month, p.day), day) << day;
    }
}

// Neither NaN, infinity nor 1e300 fits an integer day count, and converting such a double to an
// integer is undefined in C++, so the decoder has to raise instead.
TEST(DecodeDateTime, RefusesValuesThatAreNoDateTime) {
    EXPECT_THROW(rtl::DecodeDateTime(std::numeric_limits<double>::quiet_NaN()), rtl::EConvertError);
    EXPECT_THROW(rtl::DecodeDateTime(std::numeric_limits<double>::infinity()), rtl::EConvertError);
    EXPECT_THROW(rtl::DecodeDateTime(1e300), rtl::EConvertError);
}

TEST(TimeStampMilliseconds, AddsTheDayNumberOf18991230) {
    // 1899-12-30 is day 693594 of the stamp's count, and 693594 * 86400000 = 59926521600000.
    EXPECT_EQ(rtl::DateTimeToTimeStampMilliseconds(0), 59926521600000.0);
    EXPECT_EQ(rtl::DateTimeToTimeStampMilliseconds(36526.5), 36526.5 * 86400000 + 59926521600000.0);
    EXPECT_EQ(rtl::DateTimeToTimeStampMilliseconds(-693593), 86400000.0);  // 0001-01-01 is day 1
    // Before 1899-12-30 the days count back, the time of day forward.
    EXPECT_EQ(rtl::DateTimeToTimeStampMilliseconds(-1.25), 693593.0 * 86400000 + 21600000);
    // Rounded to the nearest millisecond.
    EXPECT_EQ(rtl::DateTimeToTimeStampMilliseconds(0.6 / 86400000), 59926521600001.0);
}

TEST(TimeStampMilliseconds, ConvertsBackToTheSameDateTime) {
    // Times here are quarters or halves of a day, which a double holds exactly, so the way back
    // can be compared with EXPECT_EQ. No value lies between -1 and 0, where the round trip changes
    // the sign.
    const double values[] = {0, 1, 25569, 36526.5, 2958465.75, -1.25, -693593, -2.5};
    for (const double value : values) {
        EXPECT_EQ(rtl::TimeStampMillisecondsToDateTime(rtl::DateTimeToTimeStampMilliseconds(value)), value) << value;
    }
    const double noon = *rtl::TryEncodeDateTime(2005, 1, 31, 12, 34, 56, 0);
    // 12:34:56 has no exact binary fraction, so a difference of a few last bits is allowed here.
    EXPECT_DOUBLE_EQ(rtl::TimeStampMillisecondsToDateTime(rtl::DateTimeToTimeStampMilliseconds(noon)), noon);
    EXPECT_EQ(rtl::TimeStampMillisecondsToDateTime(59926521600000.4), 0.0);
}

TEST(TimeStampMilliseconds, AWholeStampIsItsDayAndItsTimeOfDay) {
    // Whole stamps, as date texts make them, on both sides of 1899-12-30,
    // at midnight, just before it and in between.
    std::mt19937_64 random(20270105);
    for (int round = 0; round < 10000; ++round) {
        const auto day = static_cast<int64_t>(1 + random() % 3652059);  // 0001-01-01 to 9999-12-31
        const int64_t millisecond = round % 3 == 0   ? 0
                                    : round % 3 == 1 ? 86399999
                                                     : static_cast<int64_t>(random() % 86400000);
        // The largest stamp is about 3.2e14, well below 2^53, so the conversion to double loses
        // nothing.
        const double stamp = static_cast<double>(day * 86400000 + millisecond);
        const auto days = static_cast<double>(day - rtl::kDayNumberOfDateTimeZero);
        const double fraction = static_cast<double>(millisecond) / 86400000.0;
        // The fraction moves away from zero on both sides. Day 693593 at 21600000 ms gives days =
        // -1 and fraction = 0.25, hence -1.25; day 693594 gives days = 0 and takes the plus
        // branch.
        const double expected = days < 0 ? days - fraction : days + fraction;
        ASSERT_EQ(rtl::TimeStampMillisecondsToDateTime(stamp), expected) << day << " " << millisecond;
    }
}

TEST(TimeStampMilliseconds, MadeFromPartsAsFromTheDateTimeOfEveryDayAroundTheYearsCellsName) {
    // The years cells mostly name are found in a table: every day of them
    // and beyond both ends, and the days and months that do not exist.
    for (int year = 1897; year <= 2158; ++year) {
        // Months 0 and 13 and days 0 and 32 go in on purpose: a lookup by month or day must refuse
        // them and not read a neighbouring entry.
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                // The hour changes with year and day, so a stamp that dropped or misplaced the
                // time would not match.
                const int hour = (year + day) % 24;
                const std::optional<double> dateTime = rtl::TryEncodeDateTime(year, month, day, hour, 7, 9, 0);
                const std::optional<double> stamp = rtl::TryEncodeTimeStampMilliseconds(year, month, day, hour, 7, 9);
                // Both must agree on whether the date exists. This also makes it valid to
                // dereference dateTime below, where only stamp is tested.
                ASSERT_EQ(stamp.has_value(), dateTime.has_value()) << year << "-" << month << "-" << day;
                if (stamp) {
                    ASSERT_EQ(*stamp, rtl::DateTimeToTimeStampMilliseconds(*dateTime)) << year << "-" << month;
                }
            }
        }
    }
    // The date is valid in these three calls, so the refusal can only come from the time: hour 24,
    // minute 60 and second -1.
    EXPECT_FALSE(rtl::TryEncodeTimeStampMilliseconds(2024, 5, 6, 24, 0, 0));
    EXPECT_FALSE(rtl::TryEncodeTimeStampMilliseconds(2024, 5, 6, 0, 60, 0));
    EXPECT_FALSE(rtl::TryEncodeTimeStampMilliseconds(2024, 5, 6, 0, 0, -1));
}

TEST(TimeStampMilliseconds, RoundsHalvesAwayFromZero) {
    // One millisecond is 1 / 86400000 of a day: a stamp off the whole
    // millisecond by a half goes to the one further from zero.
    const double zero = 59926521600000.0;
    const double millisecond = 1.0 / 86400000;
    EXPECT_EQ(rtl::TimeStampMillisecondsToDateTime(zero + 0.5), millisecond);
    // 2.5 tells the rounding modes apart: half to even would give 2, half away from zero gives 3.
    EXPECT_EQ(rtl::TimeStampMillisecondsToDateTime(zero + 2.5), 3 * millisecond);
    EXPECT_EQ(rtl::TimeStampMillisecondsToDateTime(zero + 2.4), 2 * millisecond);
    EXPECT_EQ(rtl::TimeStampMillisecondsToDateTime(0.5), rtl::TimeStampMillisecondsToDateTime(1.0));
    // Stamps at and below zero lie before 0001-01-01 and are still converted, with the half going
    // down to -1.
    EXPECT_EQ(rtl::TimeStampMillisecondsToDateTime(-0.5), rtl::TimeStampMillisecondsToDateTime(-1.0));
    EXPECT_EQ(rtl::TimeStampMillisecondsToDateTime(-0.4), rtl::TimeStampMillisecondsToDateTime(0.0));
    // Past 2^52 every double is whole; past 2^63 none is a 64-bit integer.
    EXPECT_EQ(rtl::TimeStampMillisecondsToDateTime(4503599627370497.0),
              rtl::TimeStampMillisecondsToDateTime(4503599627370496.0) + millisecond);
    // This is 2^63, one more than the largest 64-bit integer. -2^63 would still fit, yet it is
    // refused too, so the limits are symmetric.
    EXPECT_THROW(rtl::TimeStampMillisecondsToDateTime(9223372036854775808.0), rtl::EConvertError);
    EXPECT_THROW(rtl::TimeStampMillisecondsToDateTime(-9223372036854775808.0), rtl::EConvertError);
}

TEST(TimeStampMilliseconds, OnTheFirstDayATimeOfDayHasOnlyItsPositiveForm) {
    // -0.5 and 0.5 both mean 1899-12-30 12:00; the stamp keeps one of them.
    EXPECT_EQ(rtl::DateTimeToTimeStampMilliseconds(-0.5), rtl::DateTimeToTimeStampMilliseconds(0.5));
    // The value comes back as 0.5, so code that compares date-times after a round trip must expect
    // the positive form for anything between -1 and 0.
    EXPECT_EQ(rtl::TimeStampMillisecondsToDateTime(rtl::DateTimeToTimeStampMilliseconds(-0.5)), 0.5);
}

// Both directions must raise for values too large to count in milliseconds, and for NaN or
// infinity, rather than return some number.
TEST(TimeStampMilliseconds, RefusesValuesOutsideTheMillisecondRange) {
    EXPECT_THROW(rtl::DateTimeToTimeStampMilliseconds(std::numeric_limits<double>::quiet_NaN()), rtl::EConvertError);
    EXPECT_THROW(rtl::DateTimeToTimeStampMilliseconds(1e300), rtl::EConvertError);
    EXPECT_THROW(rtl::TimeStampMillisecondsToDateTime(1e300), rtl::EConvertError);
    EXPECT_THROW(rtl::TimeStampMillisecondsToDateTime(-std::numeric_limits<double>::infinity()), rtl::EConvertError);
}

}  // namespace
