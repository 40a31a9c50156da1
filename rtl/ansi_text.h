#pragma once
// Text in the system's ANSI code page, walked character by character. In a
// double-byte code page (Shift-JIS on a Japanese system) the second byte of
// a character may read as '\\', ':' or '.', or as an ASCII letter, and must
// never be taken for one: code that looks for such bytes steps over whole
// characters with AnsiCharacterLength.
//
// The code page is the system's: on Windows the process's ANSI code page; in
// the portable build an in-memory setting (rtl/testing/system_doubles.h),
// UTF-8 as on a Linux system, where no byte begins a double-byte character.
#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// Whether byte begins a double-byte character of the ANSI code page.
bool IsLeadByte(unsigned char byte);

// The length in bytes of the character that begins at position (which must
// lie inside text): 2 for a lead byte with a byte after it, else 1.
std::size_t AnsiCharacterLength(std::string_view text, std::size_t position);

// Where the file name begins in a path: after its last folder delimiter,
// which is a backslash, a colon (as in "D:tool.exe") or the system's own
// delimiter (rtl::kPathDelim: '/' on POSIX); 0 when it has none.
std::size_t AnsiFileNameStart(std::string_view path);

// The text upper- or lower-cased as the system does for its ANSI code page:
// letters of single-byte characters change, double-byte characters are left
// whole. The length never changes, so positions in the result are positions
// in text.
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);

// The text as UTF-8, for output that a person reads whatever the code page
// (a list's values in a report). Bytes that are no character of the code
// page become U+FFFD: a text is always converted, never refused.
std::string Utf8FromAnsi(std::string_view text);

}  // namespace rtl
