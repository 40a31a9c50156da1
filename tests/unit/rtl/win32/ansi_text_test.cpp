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

TEST(AnsiCharacters, Utf8TextIsConvertedExactlyOrNotAtAll) {
    size_t stopsAt = 0;
    EXPECT_EQ(rtl::AnsiFromUtf8("Editor, \"1\"", stopsAt), "Editor, \"1\"");
    // An emoji has a form in no ANSI code page but UTF-8 itself.
    const std::string emoji =
        "ab\xF0\x9F\x98\x80"
        "c";
    const auto converted = rtl::AnsiFromUtf8(emoji, stopsAt);
    if (GetACP() == CP_UTF8) {
        EXPECT_EQ(converted, emoji);
    } else {
        EXPECT_FALSE(converted);
        EXPECT_EQ(stopsAt, 2u);
    }
    stopsAt = 0;
    EXPECT_FALSE(rtl::AnsiFromUtf8("abc\x83\x5C", stopsAt)) << "no UTF-8";
    EXPECT_EQ(stopsAt, 3u);
    if (GetACP() == 932) {
        EXPECT_EQ(rtl::AnsiCodePage(), 932u);
        // "表計算ソフト": trail bytes that read as a backslash.
        EXPECT_EQ(
            rtl::AnsiFromUtf8("\xE8\xA1\xA8\xE8\xA8\x88\xE7\xAE\x97\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88", stopsAt),
            "\x95\x5C\x8C\x76\x8E\x5A\x83\x5C\x83\x74\x83\x67");
        // "é" has no form in Shift-JIS; a look-alike would not read back.
        EXPECT_FALSE(rtl::AnsiFromUtf8("caf\xC3\xA9", stopsAt));
        EXPECT_EQ(stopsAt, 3u);
    }
}

}  // namespace
