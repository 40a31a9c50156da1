// Well-formed UTF-8, character by character.
#include "rtl/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Text, CharactersAndTheirCodePoints) {
    const struct {
        std::string text;
        size_t length;
        char32_t code;
    } cases[] = {
        {"A", 1, U'A'},
        {"\xC3\xA9", 2, U'\u00E9'},      // é
        {"\xE3\x82\xA8", 3, U'\u30A8'},  // エ
        {"\xEF\xBB\xBF", 3, U'\uFEFF'},  // the byte order mark
        {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
        {"\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rtl::Utf8CharacterLength(c.text, 0), c.length) << c.text;
        EXPECT_EQ(rtl::Utf8CodePoint(c.text), c.code) << c.text;
    }
}

TEST(Utf8Text, BytesThatFormNoCharacter) {
    for (const std::string bad : {
             "\x80",              // a continuation byte alone
             "\xC0\xAF",          // an overlong "/"
             "\xC3",              // cut short
             "\xE3\x82",          // cut short
             "\xED\xA0\x80",      // a surrogate
             "\xF4\x90\x80\x80",  // above U+10FFFF
             "\xF8\x88\x80\x80",  // no lead byte
             "\x83\x5C",          // Shift-JIS "ソ"
         }) {
        EXPECT_EQ(rtl::Utf8CharacterLength(bad, 0), 0u) << testing::PrintToString(bad);
    }
}

}  // namespace
