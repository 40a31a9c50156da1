/*
 * Fixes the quoting rules in both directions: DequoteText turns a quoted cell into its value,
 * EnquoteText turns a value into a quoted cell, and ValueNeedsQuotes tells whether a value can
 * stand bare. The flag passed along selects backslash mode; without it a backslash is an ordinary
 * byte.
 */
#include <gtest/gtest.h>

#include "csvtable/format/quoting.h"

namespace {

using csvtable::DequoteText;
using csvtable::EnquoteText;

TEST(DequoteText, DecodesDoubledQuotesAndInBackslashModeEscapes) {
    struct Case {
        const char* cell;
        bool backslash;
        const char* value;
    } const cases[] = {
        {"\"\"", false, ""},           {"\"say \"\"hi\"\"\"", false, "say \"hi\""},
        {"\" x \"", false, " x "},     {"\"a\\nb\"", true, "a\nb"},
        {"\"a\\nb\"", false, "a\\nb"}, {"\"\\r\\s\\t\\q\\\\\"", true, "\r \tq\\"},
        {"\"a\\\"", true, "a"},  // a backslash pending at the end is dropped
    };
    for (const auto& c : cases) EXPECT_EQ(DequoteText(c.cell, c.backslash), c.value) << c.cell;
}

TEST(EnquoteText, DoublesQuotesAndKeepsEveryOtherByte) {
    EXPECT_EQ(EnquoteText("a\"b", false), "\"a\"\"b\"");
    EXPECT_EQ(EnquoteText(std::string("t\tx\x01y\xe4"), false), "\"t\tx\x01y\xe4\"");
    EXPECT_EQ(EnquoteText("c:\\dir", false), "\"c:\\dir\"");
    EXPECT_EQ(EnquoteText("c:\\dir", true), "\"c:\\\\dir\"");
}

TEST(EnquoteText, LineBreaksReadBackInBackslashMode) {
    for (const std::string value : {"a\nb", "x\\y\r\nz"}) {
        EXPECT_EQ(DequoteText(EnquoteText(value, true), true), value);
    }
    // The line feed is written as a backslash and an n, and the backslash is doubled, so the cell
    // holds no raw line break.
    EXPECT_EQ(EnquoteText("a\n\\", true), "\"a\\n\\\\\"");
}

// Blanks at either end need quotes because reading trims them, while a blank inside does not. A
// backslash needs them in backslash mode only.
TEST(ValueNeedsQuotes, WhatReadingWouldChangeOrSplit) {
    struct Case {
        const char* value;
        bool backslash;
        bool quoted;
    } const cases[] = {
        {"plain", false, false}, {"", false, false},     {"a,b", false, true},     {"a\"b", false, true},
        {"a\nb", false, true},   {" lead", false, true}, {"trail\t", false, true}, {"in side", false, false},
        {"c:\\d", false, false}, {"c:\\d", true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(csvtable::ValueNeedsQuotes(c.value, ',', c.backslash), c.quoted) << c.value;
}

}  // namespace
