#pragma once
// Quoted cells: how a value is written between quote characters and read back.
#include <optional>
#include <string>
#include <string_view>

#include "csvtable/csv_limits.h"
#include "rtl/byte_search.h"

namespace csvtable {

// At least two bytes, beginning and ending with the quote character.
inline bool IsQuotedCell(std::string_view cell) {
    return cell.size() >= 2 && cell.front() == kQuoteChar && cell.back() == kQuoteChar;
}

// Whether a text value must be written quoted to read back as itself: it holds
// the separator, a line break or a quote character (or a backslash in
// backslash mode), or begins or ends with a blank or a tab, which reading
// trims from cells that are not quoted.
bool ValueNeedsQuotes(std::string_view value, char separator, bool enquoteBackslash);

bool HoldsLineBreak(std::string_view value);

// The value between quote characters: quotes doubled, CR and LF written as
// "\r" and "\n", every other byte kept (a NUL, which would end the line, is
// dropped); in backslash mode backslashes are doubled. The escapes of line
// breaks read back only in backslash mode; outside it, with quoted line
// breaks (QuotedLineBreaks), CR and LF stay as they are, inside the quotes.
// Without either a value with a line break has no quoted form: callers
// refuse it first (LineBreaksStored).
std::string EnquoteText(std::string_view value, bool enquoteBackslash, bool quotedLineBreaks = false);

// Whether a text value may hold a line break: in backslash mode, or with
// quoted line breaks.
bool LineBreaksStored(bool enquoteBackslash, bool quotedLineBreaks);

// The value of a quoted cell: outer quotes dropped, doubled quotes made
// single, and with enquoteBackslash the escapes \n \r \s \t decoded. A text
// that is no quoted cell (IsQuotedCell) is returned as it is.
std::string DequoteText(std::string_view cell, bool enquoteBackslash);
// DequoteText written to out, which has room for cell.size() bytes (a value
// is never longer than its cell); gives the value's length.
size_t DequoteInto(std::string_view cell, bool enquoteBackslash, char* out);
// The value of a cell where it lies, when no copy is needed: the cell itself
// when it is no quoted cell, the bytes between its quotes when they hold no
// quote (nor, in backslash mode, a backslash); nothing when the value must
// be made (DequoteText, DequoteInto). Inline: a walk asks it of every cell,
// and the value goes into value (false: it must be made) rather than into an
// optional, which would be stored in parts and loaded whole.
inline bool ValueInPlace(std::string_view cell, bool enquoteBackslash, std::string_view& value) {
    if (!IsQuotedCell(cell)) {
        value = cell;
        return true;
    }
    const std::string_view inner = cell.substr(1, cell.size() - 2);
    // One look for both: a quote inside, or a backslash that escapes.
    const bool escapes = rtl::FindEitherByte(inner.data(), 0, inner.size(), kQuoteChar,
                                             enquoteBackslash ? kBackslash : kQuoteChar) < inner.size();
    if (escapes) return false;
    value = inner;
    return true;
}
// DequoteText without a copy where none is needed (ValueInPlace); else
// DequoteText kept in storage.
std::string_view DequotedView(std::string_view cell, bool enquoteBackslash, std::string& storage);

// The column name a header cell in quotes gives, as R and pandas write names
// ("ID" for ID): the cell unquoted as a cell value is (DequoteText), then
// trimmed of blanks and tabs, as every column name is. Nothing for a cell
// that is not quoted, or whose name comes out empty ("" names no column, and
// stays the name it always was).
std::optional<std::string> QuotedHeaderName(std::string_view cell, bool enquoteBackslash);

}  // namespace csvtable
