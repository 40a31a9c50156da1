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
#include <optional>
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

// The number of the ANSI code page: 932 on a Japanese system, 65001 where
// the system's ANSI code page is UTF-8.
unsigned AnsiCodePage();

// A UTF-8 text in the ANSI code page, character by character, each exactly
// (never a look-alike). Nothing when a byte begins no UTF-8 character or a
// character has no form in the code page; stopsAt then tells where it lies
// in utf8.
std::optional<std::string> AnsiFromUtf8(std::string_view utf8, std::size_t& stopsAt);

// Appends the form in the ANSI code page of one UTF-8 character (the bytes
// of one well-formed character of two bytes or more); false, with nothing
// appended, when the code page has none. The backend's piece of AnsiFromUtf8.
bool AppendAnsiFormOf(std::string_view utf8Character, std::string& ansi);

}  // namespace rtl
