/*
 * Checks how doubles become text and how text becomes doubles again. Two writers share the rule of
 * fifteen significant digits: one takes a decimal separator, the other avoids it with an exponent.
 * The reader takes the separator as an argument, so a text must be read with the one it was
 * written with. After fixed cases for each function, random values compare the reader with
 * std::from_chars and run both writers through the reader.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "rtl/exception.h"
#include "rtl/float_text.h"

namespace {

// One double and the exact text a writer must give for it.
struct FormatCase {
    double value;
    const char* text;
};

// Fixed notation covers 0.0001 up to below 1E15, and the choice is made after rounding:
// 9.999999999999999e14 is below the limit but rounds to 1E15 at fifteen digits, so it is written
// that way. Trailing zeros go, the exponent has no plus sign or padding, and minus zero loses its
// sign.
TEST(FloatToTextGeneral, WritesFifteenSignificantDigitsFixedOrScientific) {
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        {1.5, "1.5"},
        {0.5, "0.5"},
        {12, "12"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00015, "0.00015"},
        {0.00001, "1E-5"},
        {-0.000015, "-1.5E-5"},
        {1e14, "100000000000000"},
        {999999999999999, "999999999999999"},
        {123456789012345.6, "123456789012346"},
        {99999999999999.99, "100000000000000"},
        {1e15, "1E15"},
        {9.999999999999999e14, "1E15"},
        {1234567890123456789.0, "1.23456789012346E18"},
        {1e100, "1E100"},
        {-1.5e-300, "-1.5E-300"},
        {5e-324, "4.94065645841247E-324"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {inf, "INF"},
        {-inf, "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::FloatToTextGeneral(c.value, '.'), c.text) << c.text;
}

TEST(FloatToTextGeneral, WritesTheGivenDecimalSeparator) {
    EXPECT_EQ(rtl::FloatToTextGeneral(2.5, ','), "2,5");
    EXPECT_EQ(rtl::FloatToTextGeneral(0.0001, ','), "0,0001");
    EXPECT_EQ(rtl::FloatToTextGeneral(-1.5e-5, ','), "-1,5E-5");
    // A whole number gets no separator, and thousands are not grouped.
    EXPECT_EQ(rtl::FloatToTextGeneral(1234567, ','), "1234567");
}

// The point moves right past the last digit and the exponent makes up for it: 123.456 becomes
// 123456 with E-3. With no separator in it, the text reads the same whatever separator the reader
// is given.
TEST(FloatToTextWithoutSeparator, WritesTheDigitsAsAWholeNumberWithAnExponent) {
    const FormatCase cases[] = {
        {2.5, "25E-1"}, {-2.5, "-25E-1"}, {0.0001, "1E-4"},  {1.5e-5, "15E-6"}, {123.456, "123456E-3"},
        {12, "12"},     {1e15, "1E15"},   {1.5e20, "15E19"}, {0, "0"},          {1.0 / 3, "333333333333333E-15"},
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::FloatToTextWithoutSeparator(c.value), c.text) << c.text;
}

struct ParseCase {
    const char* text;
    // Empty when the text must be refused.
    std::optional<double> value;
};

// Blanks around the number are dropped, but not inside it. The ends of the range differ: 1e-999 is
// too small and reads as 0, while 1e999 is too large and is refused.
TEST(TryTextToFloat, AcceptsOnlyPlainFloatTexts) {
    const ParseCase cases[] = {
        {"1.5", 1.5},
        {" -1.5  ", -1.5},
        {"+2", 2},
        {"5.", 5},
        {".5", 0.5},
        {"1e3", 1000},
        {"1E-5", 1e-5},
        {"1.5e+2", 150},
        {"-0", 0},
        {"007", 7},
        {"1e-999", 0},
        {"0.1", 0.1},
        {"", std::nullopt},
        {" ", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1,5", std::nullopt},
        {"1,234.5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"1 5", std::nullopt},
        {"abc", std::nullopt},
        {"1.5x", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"--1", std::nullopt},
        {"1e999", std::nullopt},
        {"1e5.5", std::nullopt},
    };
    // 0 and -0 compare equal here, so the sign of "-0" is not checked; the bitwise comparison in
    // the next test does that.
    for (const auto& c : cases) EXPECT_EQ(rtl::TryTextToFloat(c.text, '.'), c.value) << c.text;
}

TEST(TryTextToFloat, ReadsEveryPlainDecimalAsTheNearestDouble) {
    // Short plain decimals take a way of their own; every decimal, short or
    // long, reads as std::from_chars reads it, to the bit (the sign of zero
    // included), with either separator.
    std::mt19937 random(20270104);
    for (int round = 0; round < 100000; ++round) {
        std::string digits;
        // Up to 18 digits reach past 2^53, where a double can no longer hold every whole number,
        // so both short and long decimals occur.
        const int count = 1 + static_cast<int>(random() % 18);
        for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
        // The point may fall before the first digit or after the last, which leaves the whole part
        // or the fraction empty.
        const int point = static_cast<int>(random() % static_cast<unsigned>(count + 1));
        const std::string sign = round % 3 == 0 ? "-" : round % 7 == 0 ? "+" : "";
        const std::string whole = digits.substr(0, static_cast<size_t>(point));
        const std::string fraction = digits.substr(static_cast<size_t>(point));
        // std::from_chars accepts no leading plus, so only a minus is carried over. The added 0
        // puts a digit after the point without changing the value: digits 0451 with point 2 give
        // 04.510 here, and 04,51 as the text in an odd round.
        const std::string expected = (sign == "-" ? "-" : "") + (whole.empty() ? "0" : whole) + "." + fraction + "0";
        double wanted = 0;
        std::from_chars(expected.data(), expected.data() + expected.size(), wanted);
        const char separator = round % 2 == 0 ? '.' : ',';
        const std::string text = sign + (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : separator + fraction);
        const std::optional<double> read = rtl::TryTextToFloat(text, separator);
        ASSERT_TRUE(read) << text;
        // Compares the bytes because == would let -0 pass for 0.
        ASSERT_EQ(std::memcmp(&*read, &wanted, sizeof wanted), 0) << text << " read " << *read << ", not " << wanted;
    }
}

TEST(TryTextToFloat, ReadsTheGivenDecimalSeparatorOnly) {
    EXPECT_EQ(rtl::TryTextToFloat("1,5", ','), 1.5);
    EXPECT_EQ(rtl::TryTextToFloat("-1,5E2", ','), -150);
    // The point is not accepted as a second decimal separator, nor as a thousands mark in the line
    // below.
    EXPECT_EQ(rtl::TryTextToFloat("1.5", ','), std::nullopt);
    EXPECT_EQ(rtl::TryTextToFloat("1.234,5", ','), std::nullopt);
}

TEST(TextToFloat, RaisesAConversionErrorNamingTheText) {
    EXPECT_EQ(rtl::TextToFloat("2.5", '.'), 2.5);
    try {
        rtl::TextToFloat("abc", '.');
        // Reached only if nothing was thrown; FAIL returns from the test, so the missing exception
        // cannot go unnoticed.
        FAIL() << "no exception";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid floating point value");
    }
}

TEST(FloatText, BothWrittenFormsReadBackAsTheSameFifteenDigitNumber) {
    std::mt19937_64 random(20240601);
    // Mantissas up to 10 with exponents from -30 to 30 bring up both the fixed and the scientific
    // form.
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const std::string general = rtl::FloatToTextGeneral(value, ',');
        const auto read = rtl::TryTextToFloat(general, ',');
        ASSERT_TRUE(read) << general;
        // Fifteen digits need not identify a double, so read may differ from value. What must hold
        // is that writing it again gives the same text.
        ASSERT_EQ(rtl::FloatToTextGeneral(*read, ','), general);
        // Both writers keep the same fifteen digits, so their texts must read as the identical
        // double, although one is read with a comma and the other with a point.
        ASSERT_EQ(rtl::TryTextToFloat(rtl::FloatToTextWithoutSeparator(value), '.'), read) << general;
    }
}

}  // namespace
