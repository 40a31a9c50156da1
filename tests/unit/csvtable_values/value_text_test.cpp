/*
 * Checks the conversions between the text of a table cell and the numbers or date-times it stands
 * for, in both directions. The readers and writers take their separators from the current format
 * settings, a state shared by the whole program, so the fixture installs a known locale and single
 * tests lay another over it for a scope. Fixed tables of cases pin the accepted forms, the limits
 * and the failures. Randomised tests then send values through a writer and a reader, or through
 * two readers, and compare the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "csvtable/columns/value_text.h"
#include "rtl/date_time.h"
#include "rtl/exception.h"
#include "rtl/float_text.h"
#include "rtl/format_settings.h"

namespace {

// The three characters are the decimal, thousands and time separators, in that order. Tests that
// spell their settings inline rely on the same order.
const rtl::FormatSettings DefaultLocale{'.', ',', ':'};
const rtl::FormatSettings CommaDecimalLocale{',', '.', ':'};

// Every case names its separators, so the machine's own locale never matters.
class ValueText : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so these settings are in force before the
    // body begins. A test that needs another locale declares a further scope inside its body.
    rtl::ScopedFormatSettings locale_{DefaultLocale};
};

// The encoder's result is dereferenced without a look, so the arguments must form a date and time
// that exist.
double DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *rtl::TryEncodeDateTime(year, month, day, hour, minute, second, 0);
}

// The comma becomes the locale's thousands separator and the point its decimal separator, in one
// exchange. Replacing one after the other would spoil the text in the comma locale: "1,234.5"
// would turn into "1.234.5" and then into "1,234,5".
TEST_F(ValueText, NormalizeDecimalTextSwapsIntoTheLocalesSeparators) {
    EXPECT_EQ(csvtable::NormalizeDecimalText("1,234.5"), "1,234.5");
    {
        rtl::ScopedFormatSettings comma(CommaDecimalLocale);
        EXPECT_EQ(csvtable::NormalizeDecimalText("1,234.5"), "1.234,5");
        // Text already in the locale's own form is not recognised as such. It is swapped too, so a
        // second call undoes the first.
        EXPECT_EQ(csvtable::NormalizeDecimalText("1.234,5"), "1,234.5");
    }
    {
        rtl::ScopedFormatSettings blankThousands({'.', ' ', ':'});
        EXPECT_EQ(csvtable::NormalizeDecimalText("1,234.5"), "1 234.5");
    }
}

struct FloatCase {
    const char* text;
    std::optional<double> value;  // none: a conversion error
};

// Turns a conversion error into an empty optional so that good and bad texts fit in one table. An
// exception of another type still escapes and fails the test.
std::optional<double> ParseFloat(const char* text) {
    try {
        return csvtable::ParseFloatText(text);
    } catch (const rtl::EConvertError&) {
        return std::nullopt;
    }
}

// The strict reader accepts blanks around a number and an exponent, but no thousands separator,
// and nothing may be left over after the number, as the second point in "1.5." is.
TEST_F(ValueText, ParseFloatTextInTheDefaultLocale) {
    const FloatCase cases[] = {
        {"1.5", 1.5},
        {"-7", -7},
        {"1e3", 1000},
        {" 2.5 ", 2.5},
        {"1,234.5", std::nullopt},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1.5.", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << c.text;
    EXPECT_THROW(csvtable::ParseFloatText("1,234.5"), rtl::EConvertError);
}

// Either character may be the decimal sign here, but not both in one text. Grouped numbers
// therefore fail whichever way round they are written.
TEST_F(ValueText, ParseFloatTextReadsBothPointAndCommaInACommaDecimalLocale) {
    rtl::ScopedFormatSettings comma(CommaDecimalLocale);
    const FloatCase cases[] = {
        {"1.5", 1.5},
        {"1,5", 1.5},
        {"-0,25", -0.25},
        {"2,5E1", 25},
        {"12", 12},
        {"1.234,5", std::nullopt},
        {"1,234.5", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << c.text;
}

struct LenientCase {
    const char* text;
    double value;
};

// No text in the tables reads as this number, so a fallback cannot be mistaken for a value that
// was read, such as the 0 that "-" gives.
constexpr double kDefault = -99999.9;

// Characters other than digits, the minus sign and the decimal separator are dropped first, and
// the rest is read as a number: "1e5" becomes "15" and "$1,5" becomes "15". The default is
// returned if nothing is left, as for "+", or if the rest is no number, as for "1-2" and "1.2.3".
TEST_F(ValueText, ParseFloatTextDefKeepsSignsDigitsAndTheDecimalSeparator) {
    const LenientCase cases[] = {
        {"1e5", 15},         {"1,234.5", 1234.5}, {"-", 0},          {"5.", 5},         {"1.00", 1},    {"-3.5", -3.5},
        {"12abc", 12},       {"$1,5", 15},        {"abc", kDefault}, {"1-2", kDefault}, {"", kDefault}, {"+", kDefault},
        {"1.2.3", kDefault},
    };
    for (const auto& c : cases) EXPECT_EQ(csvtable::ParseFloatTextDef(c.text, kDefault), c.value) << c.text;
}

// A lone comma is the decimal sign in this locale, so "1,00" is 1 and not 100. With a point in the
// same text the comma only groups digits, and "1,234.5" is still 1234.5.
TEST_F(ValueText, ParseFloatTextDefReadsTheTablesOwnCommaDecimalCells) {
    rtl::ScopedFormatSettings comma(CommaDecimalLocale);
    const LenientCase cases[] = {
        {"1.5", 1.5}, {"2,5", 2.5},        {"1,00", 1}, {"1,0", 1},        {"-0,5", -0.5},
        {"1e5", 15},  {"1,234.5", 1234.5}, {"-", 0},    {"abc", kDefault},
    };
    for (const auto& c : cases) EXPECT_EQ(csvtable::ParseFloatTextDef(c.text, kDefault), c.value) << c.text;
}

TEST_F(ValueText, FloatCellTextUsesTheLocalesSeparator) {
    EXPECT_EQ(csvtable::FloatCellText(1.5, ','), "1.5");
    EXPECT_EQ(csvtable::FloatCellText(0.00001, ','), "1E-5");
    EXPECT_EQ(csvtable::FloatCellText(12, ','), "12");
    rtl::ScopedFormatSettings comma(CommaDecimalLocale);
    EXPECT_EQ(csvtable::FloatCellText(2.5, ';'), "2,5");
    EXPECT_EQ(csvtable::FloatCellText(-1.5e-5, ';'), "-1,5E-5");
}

// If the decimal sign equals the table's separator, another spelling is needed that the strict
// reader still takes. In the comma locale that is the point. In the point locale a comma would not
// read back, so the fraction moves into the exponent and 2.5 becomes 25E-1. Whole numbers such as
// 12 need no change.
TEST_F(ValueText, FloatCellTextNeverHoldsTheTablesSeparator) {
    EXPECT_EQ(csvtable::FloatCellText(2.5, '.'), "25E-1");
    EXPECT_EQ(csvtable::FloatCellText(12, '.'), "12");
    rtl::ScopedFormatSettings comma(CommaDecimalLocale);
    EXPECT_EQ(csvtable::FloatCellText(2.5, ','), "2.5");
    EXPECT_EQ(csvtable::FloatCellText(2.5, '.'), "2,5");
}

TEST_F(ValueText, FloatCellTextReadsBackInEveryLocaleAndTable) {
    const rtl::FormatSettings locales[] = {DefaultLocale, CommaDecimalLocale, {',', ' ', ':'}, {'.', ' ', ':'}};
    const char separators[] = {',', ';', '.', '\t', ' '};
    const double values[] = {2.5, -0.125, 1.5e-5, 123456.789, 12, 1e20, 1.0 / 3, -7.25e-200};
    for (const auto& locale : locales) {
        rtl::ScopedFormatSettings scope(locale);
        for (const char separator : separators) {
            for (const double value : values) {
                const std::string text = csvtable::FloatCellText(value, separator);
                EXPECT_EQ(text.find(separator), std::string::npos) << text;
                // The reference is the value after a trip through the general text form, not the
                // value itself, so digits which that form may round away, as in 1.0 / 3, do not
                // count as a difference.
                EXPECT_EQ(csvtable::ParseFloatText(text), rtl::TextToFloat(rtl::FloatToTextGeneral(value, '.'), '.'))
                    << text << " in locale " << locale.decimalSeparator << " with separator " << separator;
            }
        }
    }
}

// Zero can mark a failure because the earliest date that is read, 1900/01/01, is already 2.
struct DateCase {
    const char* text;
    double value;  // 0: the parse fails
};

// Fields are found by position, so a missing leading zero breaks the date. Slash and dash are
// interchangeable in the date, colon and dash in the time. An incomplete time field at the end is
// ignored, but a complete one out of range, such as hour 24, fails the whole text.
TEST_F(ValueText, ParseAsciiDateTimeReadsFixedWidthFields) {
    const DateCase cases[] = {
        {"2005/01/31 12:34:56", DateTime(2005, 1, 31, 12, 34, 56)},
        {"2005-01-31 12-34-56", DateTime(2005, 1, 31, 12, 34, 56)},
        {"2005-01/31 12-34:56", DateTime(2005, 1, 31, 12, 34, 56)},
        {"2005/01/31", DateTime(2005, 1, 31)},
        {"2005/01/31 12:34", DateTime(2005, 1, 31, 12, 34)},
        {"2005/01/31 12", DateTime(2005, 1, 31, 12)},
        {"2005/01/31 1", DateTime(2005, 1, 31)},  // one character after a separator is not read
        {"2005/01/31 12:34:5", DateTime(2005, 1, 31, 12, 34)},
        {"2005/01/31X", DateTime(2005, 1, 31)},  // the last character is never checked
        {"2004/02/29", DateTime(2004, 2, 29)},
        {"1900/01/01", 2},
        {"3999/12/31 23:59:59", DateTime(3999, 12, 31, 23, 59, 59)},
        {"2005/1/31", 0},
        {"05/01/31", 0},
        {"1899/12/31", 0},
        {"4000/01/01", 0},
        {"2005/02/30", 0},
        {"1900/02/29", 0},
        {"2005/01/3", 0},
        {"2005/01/00", 0},
        {"2005/13/01", 0},
        {"2005/01", 0},
        {"2005", 0},
        {"", 0},
        {"2005/01/31 12:34:56.000", 0},
        {"2005/01/31 24:00", 0},
        {"2005/01/31 12:60", 0},
        {"2005/01/31 12:34:60", 0},
        {"2005.01.31", 0},
        {"2005/01/31T12:34", 0},
        {"2005/01/31 12.34", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(csvtable::ParseAsciiDateTime(c.text), c.value) << c.text;
}

TEST_F(ValueText, FormatAsciiDateTimeDropsFractionsOfASecond) {
    EXPECT_EQ(csvtable::FormatAsciiDateTime(DateTime(2005, 1, 31, 12, 34, 56)), "2005-01-31 12:34:56");
    EXPECT_EQ(csvtable::FormatAsciiDateTime(*rtl::TryEncodeDateTime(2005, 1, 31, 12, 34, 56, 999)),
              "2005-01-31 12:34:56");
    // Day 0 of the scale is 30 December 1899, and earlier dates are negative numbers.
    EXPECT_EQ(csvtable::FormatAsciiDateTime(0), "1899-12-30 00:00:00");
    EXPECT_EQ(csvtable::FormatAsciiDateTime(-693593), "0001-01-01 00:00:00");
    EXPECT_THROW(csvtable::FormatAsciiDateTime(std::numeric_limits<double>::quiet_NaN()), rtl::EConvertError);
}

// The reader takes a colon or a dash between time fields but no point. A locale with a point
// therefore gets the colon, while the dash is kept.
TEST_F(ValueText, FormatAsciiDateTimeWritesOnlyTimeSeparatorsThatReadBack) {
    const double value = DateTime(2005, 1, 31, 12, 34, 56);
    const struct {
        char localeSeparator;
        const char* text;
    } cases[] = {{':', "2005-01-31 12:34:56"}, {'-', "2005-01-31 12-34-56"}, {'.', "2005-01-31 12:34:56"}};
    for (const auto& c : cases) {
        rtl::ScopedFormatSettings locale({'.', ',', c.localeSeparator});
        const std::string text = csvtable::FormatAsciiDateTime(value);
        EXPECT_EQ(text, c.text);
        EXPECT_DOUBLE_EQ(csvtable::ParseAsciiDateTime(text), value) << text;
    }
}

TEST_F(ValueText, DateTimeCellTextAvoidsTheTablesSeparator) {
    const double value = DateTime(2005, 1, 31, 12, 34, 56);
    EXPECT_EQ(csvtable::DateTimeCellText(value, ','), "2005-01-31 12:34:56");
    EXPECT_EQ(csvtable::DateTimeCellText(value, ':'), "2005-01-31 12-34-56");
    rtl::ScopedFormatSettings dashTime({'.', ',', '-'});
    EXPECT_EQ(csvtable::DateTimeCellText(value, ';'), "2005-01-31 12-34-56");
}

TEST_F(ValueText, AsciiDateTimesReadBackToTheSecond) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> day(2, 766644);  // 1900-01-01 to 3999-12-31
    std::uniform_int_distribution<int> second(0, 86399);
    for (int i = 0; i < 5000; ++i) {
        const double value = day(random) + second(random) / 86400.0;
        const std::string text = csvtable::DateTimeCellText(value, ':');
        // Texts are compared instead of doubles, because a day plus a fraction of 86400 need not
        // be the very double that the parser builds from the same fields.
        ASSERT_EQ(csvtable::FormatAsciiDateTime(csvtable::ParseAsciiDateTime(text)),
                  csvtable::FormatAsciiDateTime(value))
            << text;
    }
}

// The field layer's form of a date-time cell as the full parsers give it:
// the table's own form first, ISO 8601 after, no value at or before 1.0.
std::optional<double> StampByTheParsers(const std::string& text) {
    // The length is tested first so that index 10 exists and something follows the T. A text that
    // ends with the T goes to the table's own parser.
    const bool isoTime = text.size() > 11 && text[10] == 'T';
    double value = isoTime ? 0.0 : csvtable::ParseAsciiDateTime(text);
    // A failed ISO parse is turned into 0 as well, so the check below covers failures of both
    // parsers.
    if (value <= 1.0) value = csvtable::ParseIsoDateTime(text, 0).value_or(0.0);
    if (value <= 1.0) return std::nullopt;
    return rtl::DateTimeToTimeStampMilliseconds(value);
}

TEST_F(ValueText, PlainDateTimeStampsAreThoseOfTheFullParsers) {
    // Dates that exist and some that do not (day 0, 30 February, month 13,
    // years outside 1900 to 3999), times at and past their limits, every
    // separator either reader takes and some neither does.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> year(1890, 4010);
    std::uniform_int_distribution<int> month(0, 13);
    std::uniform_int_distribution<int> day(0, 32);
    std::uniform_int_distribution<int> hour(0, 25);
    std::uniform_int_distribution<int> sixty(0, 61);
    // The dash stands twice so that half of the picks give it and enough dates are readable.
    const char* const dateSeparators = "-/-.";
    const char* const middles = " T T_";
    const char* const timeSeparators = "::-.";
    std::uniform_int_distribution<int> pick(0, 3);
    int read = 0;
    for (int i = 0; i < 200000; ++i) {
        char text[32];
        const char dateSeparator = dateSeparators[pick(random)];
        // A four-digit year and two-digit fields make exactly ten characters, which is why the
        // time can be appended at offset 10. Each seventh text draws its second separator anew, so
        // mixed separators occur too.
        std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", year(random), dateSeparator, month(random),
                      i % 7 == 0 ? dateSeparators[pick(random)] : dateSeparator, day(random));
        if (i % 2 == 1) {
            const char timeSeparator = timeSeparators[pick(random)];
            std::snprintf(text + 10, sizeof text - 10, "%c%02d%c%02d%c%02d", middles[pick(random)], hour(random),
                          timeSeparator, sixty(random), timeSeparator, sixty(random));
        }
        const std::optional<double> plain = csvtable::PlainDateTimeStamp(text);
        // Declining a text is allowed, since the full parsers then deal with it. Only an answer
        // has to agree with theirs.
        if (!plain) continue;
        ++read;
        const std::optional<double> full = StampByTheParsers(text);
        ASSERT_TRUE(full) << text;
        ASSERT_EQ(*plain, *full) << text;
    }
    // Without this bound the loop would also pass if the quick look declined every text.
    EXPECT_GT(read, 20000);
    // Forms the quick look leaves to the parsers: shorter times, fractions,
    // zones, blanks.
    for (const char* text : {"2024-01-01 12:34", "2024-01-01T12:34:56.5", "2024-01-01T12:34:56Z",
                             "2024-01-01T12:34:56+09", " 2024-01-01", "2024-01-01 "}) {
        EXPECT_FALSE(csvtable::PlainDateTimeStamp(text)) << text;
    }
    EXPECT_EQ(csvtable::PlainDateTimeStamp("2024-02-29T23:59:59"), StampByTheParsers("2024-02-29T23:59:59"));
    EXPECT_FALSE(csvtable::PlainDateTimeStamp("2023-02-29"));
}

struct HexCase {
    const char* text;
    int32_t correction;
    double value;
};

// The digits form a 32-bit number, to which the correction is added in seconds with wrap-around:
// FFFFFFFF plus 2 is 1, one second after 1970 began. A sum that is zero or negative as a signed
// number gives 0, and so does unreadable text, whatever the correction. Leading zeros may exceed
// eight digits, but signs and blanks are refused.
TEST_F(ValueText, HexTimeToDateTimeReadsSecondsSince1970) {
    const HexCase cases[] = {
        {"386D4380", 0, DateTime(2000, 1, 1)},
        {"386d4380", 0, DateTime(2000, 1, 1)},
        {"0000386D4380", 0, DateTime(2000, 1, 1)},
        {"386D4380", 32400, DateTime(2000, 1, 1, 9)},
        {"1", 0, 25569 + 1 / 86400.0},
        {"7FFFFFFF", 0, DateTime(2038, 1, 19, 3, 14, 7)},
        {"00000000", 0, 0},
        {"FFFFFFFF", 0, 0},
        {"80000000", 0, 0},
        {"xyz", 0, 0},
        {"", 0, 0},
        {"xyz", 32400, 0},
        {"", 32400, 0},
        {"-1", 0, 0},
        {"+10", 0, 0},
        {" 10", 0, 0},
        {"100000000", 0, 0},
        {"00000001", -1, 0},
        {"7FFFFFFF", 1, 0},  // the sum wraps to a negative number
        {"FFFFFFFF", 2, 25569 + 1 / 86400.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(csvtable::HexTimeToDateTime(c.text, c.correction), c.value) << c.text << " " << c.correction;
    }
}

struct HexWriteCase {
    double value;
    int32_t correction;
    const char* text;
};

// Seconds are first held to the range from 80000000, the lowest signed value, to FFFFFFFF, and
// only then is the correction subtracted, with wrap-around. So 1900 with 32400 gives 80000000 less
// 7E90, which is 7FFF8170. Values that are not finite, or far too large, give empty text.
TEST_F(ValueText, DateTimeToHexTimeWritesEightDigitsLessTheCorrection) {
    const HexWriteCase cases[] = {
        {DateTime(2000, 1, 1), 0, "386D4380"},
        {DateTime(2000, 1, 1, 9), 32400, "386D4380"},
        {DateTime(1970, 1, 1), 0, "00000000"},
        {DateTime(1970, 1, 1, 0, 0, 1), 0, "00000001"},
        {DateTime(1969, 12, 31, 23, 59, 59), 0, "FFFFFFFF"},
        {*rtl::TryEncodeDateTime(2000, 1, 1, 0, 0, 0, 999), 0, "386D4380"},
        {25569 - 0.5 / 86400, 0, "00000000"},  // cut toward zero
        {DateTime(2038, 1, 19, 3, 14, 8), 0, "80000000"},
        {DateTime(1901, 12, 13, 20, 45, 52), 0, "80000000"},
        {DateTime(2106, 2, 7, 6, 28, 15), 0, "FFFFFFFF"},
        // Beyond 32 bits: the ends of the range, never a wrapped date.
        {DateTime(1900, 1, 1), 0, "80000000"},
        {DateTime(1900, 1, 1), 32400, "7FFF8170"},
        {DateTime(2200, 1, 1), 0, "FFFFFFFF"},
        {std::numeric_limits<double>::quiet_NaN(), 0, ""},
        {std::numeric_limits<double>::infinity(), 0, ""},
        {1e300, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(csvtable::DateTimeToHexTime(c.value, c.correction), c.text) << c.text;
}

TEST_F(ValueText, HexTimesReadAndWrittenAgainKeepEverySecond) {
    std::mt19937 random(11);
    // The upper bound leaves room for the correction, so the sum stays positive and no value reads
    // as the zero date.
    std::uniform_int_distribution<uint32_t> seconds(1, 0x7FFFFFFF - 32400);
    for (int i = 0; i < 20000; ++i) {
        char text[9];
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(seconds(random)));
        // Through the field layer's form as well, as a "#" field read and written.
        const double read = csvtable::HexTimeToDateTime(text, 32400);
        // A second is an inexact fraction of a day in a double. The writer cuts toward zero, yet
        // it must not lose a second to that error, either directly or after the trip through
        // milliseconds.
        const double viaField = rtl::TimeStampMillisecondsToDateTime(rtl::DateTimeToTimeStampMilliseconds(read));
        ASSERT_EQ(csvtable::DateTimeToHexTime(read, 32400), text);
        ASSERT_EQ(csvtable::DateTimeToHexTime(viaField, 32400), text);
    }
}

// The writer subtracts the correction and the reader adds it, so the held 32-bit number returns.
// For these dates it is zero or has its top bit set: 1970-01-01 is 0, 1900 is 80000000, 2040 lies
// above 7FFFFFFF and 2106-02-08 is held at FFFFFFFF. The reader turns each into 0.
TEST_F(ValueText, DatesOutsideThe32BitSecondsComeBackAsTheZeroDate) {
    const double values[] = {DateTime(1969, 6, 1), DateTime(1970, 1, 1),  DateTime(1901, 12, 13),
                             DateTime(1900, 1, 1), DateTime(1, 1, 1),     DateTime(2040, 1, 1),
                             DateTime(2106, 2, 8), DateTime(9999, 12, 31)};
    for (const int32_t correction : {0, 32400, -32400}) {
        for (const double value : values) {
            const std::string text = csvtable::DateTimeToHexTime(value, correction);
            EXPECT_EQ(csvtable::HexTimeToDateTime(text, correction), 0.0) << text << " " << correction;
        }
    }
}

}  // namespace
