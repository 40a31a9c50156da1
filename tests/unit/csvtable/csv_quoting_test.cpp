/*
 * Checks both directions of cell quoting, text to quoted cell and cell back to text, together with
 * the backslash mode that EnquoteText reports through its second argument and DequoteText takes.
 */
#include <gtest/gtest.h>

#include "csvtable/csv_quoting.h"

namespace {

using csvtable::DequoteText;
using csvtable::EnquoteText;

TEST(DequoteText, DecodesDoubledQuotesAndInBackslashModeEscapes) {
    struct Case {
        const char* cell;
        bool backslash;
        const char* value;
    } const cases[] = {
        {"\"\"", false, ""},
        {"\"say \"\"hi\"\"\"", false, "say \"hi\""},
        {"\" x \"", false, " x "},
        {"\"a\\nb\"", true, "a\nb"},
        {"\"a\\nb\"", false, "a\\nb"},
        {"\"\\r\\s\\t\\q\\\\\"", true, "\r \tq\\"},
        {"\"a\\\"", true, "a"},  // a backslash pending at the end is dropped
    };
    for (const auto& c : cases) EXPECT_EQ(DequoteText(c.cell, c.backslash), c.value) << c.cell;
}

TEST(EnquoteText, DoublesQuotesAndDropsControlBytesButTabs) {
    bool backslash = false;
    EXPECT_EQ(EnquoteText("a\"b", backslash), "\"a\"\"b\"");
    EXPECT_EQ(EnquoteText(std::string("t\tx\x01y\xe4"), backslash), "\"t\tx" "y\xe4\"");
    // Without a line break in the text, a backslash stays single and the mode stays off.
    EXPECT_EQ(EnquoteText("c:\\dir", backslash), "\"c:\\dir\"");
    EXPECT_FALSE(backslash);
}

TEST(EnquoteText, LineBreaksSwitchBackslashModeOnSoTheValueReadsBack) {
    for (const std::string value : {"a\nb", "x\\y\r\nz"}) {
        bool backslash = false;
        const std::string cell = EnquoteText(value, backslash);
        EXPECT_TRUE(backslash);
        EXPECT_EQ(DequoteText(cell, backslash), value);
    }
    bool backslash = false;
    // The line break turns the mode on, so the final backslash has to be doubled: left single, it
    // would be pending at the end and DequoteText would drop it.
    EXPECT_EQ(EnquoteText("a\n\\", backslash), "\"a\\n\\\\\"");
}

}  // namespace
