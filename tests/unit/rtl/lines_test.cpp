#include <gtest/gtest.h>

#include "rtl/lines.h"

namespace {

std::vector<std::string> Split(std::string_view text) {
    rtl::TStringList list;
    list.SetText(text);
    return list.Lines();
}

using Lines = std::vector<std::string>;

TEST(LineSplitting, BreaksAtCrLfLoneCrAndLoneLf) {
    EXPECT_EQ(Split("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(Split("a\n\rb"), (Lines{"a", "", "b"}));  // LF then CR: two breaks
    EXPECT_EQ(Split("a\r\r\nb"), (Lines{"a", "", "b"}));
}

TEST(LineSplitting, FinalBreakAddsNoLineButEmptyLinesCount) {
    EXPECT_EQ(Split(""), Lines{});
    EXPECT_EQ(Split("a\r\n"), Lines{"a"});
    EXPECT_EQ(Split("\r\n"), Lines{""});
    EXPECT_EQ(Split("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
}

TEST(LineSplitting, NulEndsTheText) {
    EXPECT_EQ(Split(std::string_view("a\nb\0c\nd", 7)), (Lines{"a", "b"}));
    EXPECT_EQ(Split(std::string_view("\0a", 2)), Lines{});
}

TEST(StringList, TextEndsEveryLineWithCrLf) {
    rtl::TStringList list{"h", "", "x,y"};
    EXPECT_EQ(list.Text(), "h\r\n\r\nx,y\r\n");
}

}  // namespace
