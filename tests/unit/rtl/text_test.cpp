#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

#include "rtl/text.h"

namespace {

TEST(TrimBlanks, RemovesSpacesAndTabsOnlyAtBothEnds) {
    EXPECT_EQ(rtl::TrimBlanks(" \t a b\t "), "a b");
    EXPECT_EQ(rtl::TrimBlanks("\r a \n"), "\r a \n");
    EXPECT_EQ(rtl::TrimBlanks("  "), "");
}

TEST(AsciiCase, OnlyAsciiLettersChange) {
    EXPECT_EQ(rtl::AsciiUpperCase("mutex\xe4z1"), "MUTEX\xe4Z1");
    EXPECT_TRUE(rtl::SameTextAscii("Mutex", "MUTEX"));
    // The two bytes differ only in bit 0x20, as the two cases of an ASCII letter do, so merely
    // masking that bit would wrongly match them.
    EXPECT_FALSE(rtl::SameTextAscii("\xe4", "\xc4"));
    EXPECT_FALSE(rtl::SameTextAscii("MUTEX", "MUTEX "));
}

struct IntCase {
    const char* text;
    std::optional<int32_t> value;
};

TEST(TryTextToInt, AcceptsDecimalAndHexadecimalForms) {
    const IntCase cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+5", 5},
        {"  42", 42},
        {"$1F", 31},
        {"x1f", 31},
        {"0X10", 16},
        {"-$10", -16},
        {"999999999", 999999999},  // nine digits, read without the range check
        {"-999999999", -999999999},
        {"000000012", 12},
        {"1000000000", 1000000000},  // ten
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-2147483649", std::nullopt},
        {"12345678a", std::nullopt},
        {"1234567:", std::nullopt},  // the byte after the digits
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"12.5", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"12 ", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::TryTextToInt(c.text), c.value) << c.text;
}

TEST(TryTextToInt64, ReadsEveryDecimalLengthToTheLimitsAndHexadecimalForms) {
    const struct {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"4000007919", 4000007919},
        {"-12", -12},
        {"+12", 12},
        {"999999999999999999", 999999999999999999},  // eighteen digits
        {"-999999999999999999", -999999999999999999},
        {"1000000000000000000", 1000000000000000000},  // nineteen
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"00000000000000000000012", 12},  // more digits than the limit has, value small
        {"$FFFFFFFFFFFFFFFF", -1},
        {"0x7FFFFFFFFFFFFFFF", INT64_MAX},
        {"$10000000000000000", std::nullopt},
        {"12a", std::nullopt},
        {"1234567890123456789a", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::TryTextToInt64(c.text), c.value) << c.text;
}

// Digits alone are read many at a time: every length, and every byte next
// to the digits' range put at every place, against the value from_chars
// reads.
TEST(TryTextToInt64, DigitsOfEveryLengthAndABadByteAtEveryPlace) {
    std::mt19937_64 random(20270105);
    for (size_t length = 1; length <= 20; ++length) {
        for (int round = 0; round < 200; ++round) {
            std::string text(length, '0');
            for (char& c : text) c = static_cast<char>('0' + random() % 10);
            int64_t expected = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
            const std::optional<int64_t> value = error == std::errc() ? std::optional(expected) : std::nullopt;
            ASSERT_EQ(rtl::TryTextToInt64(text), value) << text;
            ASSERT_EQ(rtl::TryTextToInt64("-" + text), value ? std::optional(-*value) : std::nullopt) << text;
            const std::optional<int32_t> value32 =
                value && *value <= INT32_MAX ? std::optional(static_cast<int32_t>(*value)) : std::nullopt;
            ASSERT_EQ(rtl::TryTextToInt(text), value32) << text;
            // A byte that is no digit, where no prefix may stand.
            const size_t at = length == 1 ? 0 : 1 + random() % (length - 1);
            for (const char bad : {'/', ':', '\0', '\xff', '\x80', 'a', ' ', '.'}) {
                if (at == 0 && bad == ' ') continue;  // leading blanks are allowed
                std::string spoiled = text;
                spoiled[at] = bad;
                ASSERT_EQ(rtl::TryTextToInt64(spoiled), std::nullopt) << spoiled;
                ASSERT_EQ(rtl::TryTextToInt(spoiled), std::nullopt) << spoiled;
            }
        }
    }
}

// The refused characters include the direct neighbours of the three digit ranges, which catches a
// range check that is off by one.
TEST(HexDigitValue, DigitsOfEitherCaseAndNothingNextToThem) {
    const struct {
        char c;
        int value;
    } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},  {'/', -1},
                 {':', -1}, {'`', -1}, {'g', -1}, {'@', -1}, {'G', -1}, {'\0', -1}, {'\xff', -1}};
    for (const auto& c : cases) EXPECT_EQ(rtl::HexDigitValue(c.c), c.value) << static_cast<int>(c.c);
}

}  // namespace
