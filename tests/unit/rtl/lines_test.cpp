/*
 * Checks how a string list cuts a text into lines and joins lines back into a text. Split sends a
 * text through SetText and returns Lines, and the tests compare that with lists written out by
 * hand or, for random texts, with a plain byte-by-byte splitter.
 */
#include <gtest/gtest.h>

#include <random>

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
    // The first CR has no LF behind it and breaks alone; the second pairs with the LF, so one
    // empty line lies between two breaks.
    EXPECT_EQ(Split("a\r\r\nb"), (Lines{"a", "", "b"}));
}

TEST(LineSplitting, FinalBreakAddsNoLineButEmptyLinesCount) {
    EXPECT_EQ(Split(""), Lines{});
    EXPECT_EQ(Split("a\r\n"), Lines{"a"});
    EXPECT_EQ(Split("\r\n"), Lines{""});
    EXPECT_EQ(Split("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
}

TEST(LineSplitting, NulEndsTheText) {
    // The explicit length keeps the NUL and what follows inside the view; from the bare literal
    // the view would end at the NUL.
    EXPECT_EQ(Split(std::string_view("a\nb\0c\nd", 7)), (Lines{"a", "b"}));
    EXPECT_EQ(Split(std::string_view("\0a", 2)), Lines{});
}

// The cursor looks at a text 64 bytes at a time: breaks and CR LF pairs on
// both sides of those windows, against a splitter that looks at every byte.
TEST(LineSplitting, LongTextsSplitAsByteByByte) {
    const auto byteByByte = [](std::string_view text) {
        Lines lines;
        size_t p = 0;
        while (p < text.size()) {
            size_t end = p;
            while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
            lines.emplace_back(text.substr(p, end - p));
            // Steps onto the LF of a pair, so that p then passes both bytes.
            if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
            p = end + 1;
        }
        return lines;
    };
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 300, 'a');
        for (char& c : text) {
            const unsigned pick = random() % 8;
            c = pick == 0 ? '\r' : pick == 1 ? '\n' : 'a';
        }
        ASSERT_EQ(Split(text), byteByByte(text)) << "round " << round;
    }
    // Puts the CR at index 63, the last byte of one 64-byte window, and the LF at index 64, the
    // first of the next.
    std::string straddling(63, 'x');
    straddling += "\r\ny";
    EXPECT_EQ(Split(straddling), (Lines{std::string(63, 'x'), "y"}));
}

TEST(StringList, TextEndsEveryLineWithCrLf) {
    rtl::TStringList list{"h", "", "x,y"};
    EXPECT_EQ(list.Text(), "h\r\n\r\nx,y\r\n");
}

}  // namespace
