#pragma once
// The character rules of the system's ANSI code page, for code that walks
// names byte by byte: in a double-byte code page (Shift-JIS on a Japanese
// system) the second byte of a character may read as '\\', ':' or '.', or as
// an ASCII letter, and must not be taken for one.
#include <string>
#include <string_view>

namespace sys {

// Whether byte begins a double-byte character of the ANSI code page.
bool IsLeadByte(unsigned char byte);

// The text upper-cased as the system does for its ANSI code page: letters of
// single-byte characters change, double-byte characters are left whole. The
// length never changes, so positions in the result are positions in text.
std::string AnsiUpperCase(std::string_view text);

}  // namespace sys
