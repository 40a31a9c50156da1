// The character rules of the ANSI code page the run has: Shift-JIS (932)
// under a Japanese locale, a single-byte page otherwise.
#include "rtl/ansi_text.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace {

TEST(AnsiCharacters, UpperCasesSingleByteLettersOnly) {
    EXPECT_EQ(rtl::AnsiUpperCase("global\\Name-1"), "GLOBAL\\NAME-1");
    EXPECT_EQ(rtl::AnsiUpperCase(""), "");
}

TEST(AnsiCharacters, LeadBytesFollowTheCodePage) {
    if (GetACP() == 932) {
        EXPECT_TRUE(rtl::IsLeadByte(0x83));
        EXPECT_TRUE(rtl::IsLeadByte(0xE0));
        EXPECT_FALSE(rtl::IsLeadByte('\\'));
        EXPECT_FALSE(rtl::IsLeadByte(0xA0));  // a single-byte katakana
        // "ソ" ends in the byte of a backslash, "ャ" in that of a lower-case
        // letter; neither changes.
        EXPECT_EQ(rtl::AnsiUpperCase("\x83\x5C"
                                     "a\x83\x83"),
                  "\x83\x5C"
                  "A\x83\x83");
    } else {
        for (int byte = 0; byte < 256; ++byte) EXPECT_FALSE(rtl::IsLeadByte(static_cast<unsigned char>(byte))) << byte;
    }
}

}  // namespace
