#pragma once
// How a list author saved the list: in the system's ANSI code page (what
// Notepad calls "ANSI", Shift-JIS on a Japanese system), or as UTF-8 with or
// without a byte order mark (Notepad's "UTF-8 with BOM" and "UTF-8"). The
// closer hands names to the system in the ANSI code page, so a UTF-8 list is
// read in that code page: the same values, cut at the same 80 bytes, as the
// list saved in it.
#include <string>
#include <string_view>

namespace app {

enum class ListEncoding {
    CodePage,               // the ANSI code page (pure ASCII included)
    Utf8WithByteOrderMark,  // begins with EF BB BF
    Utf8,                   // all of it UTF-8, with a character of two bytes or more
};

// A text in a double-byte code page can happen to be valid UTF-8 only by
// chance, the more unlikely the more characters it has; a text of ASCII
// alone reads the same either way and counts as the code page.
ListEncoding ListEncodingOf(std::string_view bytes);

// "code page 932", "UTF-8 with byte order mark", "UTF-8".
std::string ListEncodingName(ListEncoding encoding);

}  // namespace app
