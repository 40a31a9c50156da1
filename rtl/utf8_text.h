#pragma once
// UTF-8 read character by character: which bytes form one character, and
// which character that is. Only well-formed UTF-8 counts: no overlong forms,
// no surrogates, nothing above U+10FFFF.
#include <cstddef>
#include <string_view>

namespace rtl {

// The length in bytes (1 to 4) of the well-formed character that begins at
// position (which must lie inside text); 0 when the bytes there are no
// UTF-8 character.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t position);

// The code point of a well-formed character (as Utf8CharacterLength found it).
char32_t Utf8CodePoint(std::string_view character);

}  // namespace rtl
