#pragma once
// Quoted cells: how a value is written between quote characters and read back.
#include <string>
#include <string_view>

namespace csvtable {

// At least two bytes, beginning and ending with the quote character.
bool IsQuotedCell(std::string_view cell);

// The value between quote characters: quotes doubled, CR and LF written as
// "\r" and "\n", tabs kept, other control bytes dropped; backslashes doubled
// when enquoteBackslash is on or the value holds a line break, in which case
// enquoteBackslash is switched on, so that the cell reads back as written.
std::string EnquoteText(std::string_view value, bool& enquoteBackslash);

// The value of a quoted cell: outer quotes dropped, doubled quotes made
// single, and with enquoteBackslash the escapes \n \r \s \t decoded.
std::string DequoteText(std::string_view cell, bool enquoteBackslash);

}  // namespace csvtable
