// Quoted cells: which values need quotes, and a value between quotes and back.
#include "csvtable/format/quoting.h"

#include "csvtable/csv_limits.h"
#include "rtl/byte_search.h"
#include "rtl/text.h"

namespace csvtable {

bool IsQuotedCell(std::string_view cell) {
    return cell.size() >= 2 && cell.front() == kQuoteChar && cell.back() == kQuoteChar;
}

bool HoldsLineBreak(std::string_view value) { return value.find_first_of("\r\n") != std::string_view::npos; }

bool ValueNeedsQuotes(std::string_view value, char separator, bool enquoteBackslash) {
    if (value.empty()) return false;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    if (isBlank(value.front()) || isBlank(value.back())) return true;
    for (const char c : value) {
        if (c == separator || c == '\r' || c == '\n' || c == kQuoteChar) return true;
        if (enquoteBackslash && c == kBackslash) return true;
    }
    return false;
}

bool LineBreaksStored(bool enquoteBackslash, bool quotedLineBreaks) { return enquoteBackslash || quotedLineBreaks; }

std::string EnquoteText(std::string_view value, bool enquoteBackslash, bool quotedLineBreaks) {
    // Backslash mode writes its escapes even where a raw break would do, so
    // that a file written in it stays one row a line.
    const bool escapeBreaks = enquoteBackslash || !quotedLineBreaks;
    std::string result;
    result.reserve(value.size() + 2);
    result += kQuoteChar;
    for (const char c : value) {
        if (c == '\r' && escapeBreaks) {
            result += "\\r";
        } else if (c == '\n' && escapeBreaks) {
            result += "\\n";
        } else if (enquoteBackslash && c == kBackslash) {
            result += "\\\\";
        } else if (c == kQuoteChar) {
            result += "\"\"";
        } else if (c != '\0') {
            result += c;
        }
    }
    result += kQuoteChar;
    return result;
}

std::string DequoteText(std::string_view cell, bool enquoteBackslash) {
    // A text that is no quoted cell has no quotes to drop: it is its own value.
    if (!IsQuotedCell(cell)) return std::string(cell);
    if (cell.size() < 3) return std::string();
    const std::string_view inner = cell.substr(1, cell.size() - 2);
    std::string result;
    result.reserve(inner.size());
    bool skip = false;
    for (size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (enquoteBackslash && !skip && c == kBackslash) {
            skip = true;
            continue;
        }
        if (enquoteBackslash && skip) {
            switch (c) {
                case 'n': result += '\n'; break;
                case 'r': result += '\r'; break;
                case 's': result += ' '; break;
                case 't': result += '\t'; break;
                default: result += c; break;
            }
            skip = false;
            continue;
        }
        if (!skip && c == kQuoteChar && i + 1 < inner.size() && inner[i + 1] == kQuoteChar) {
            skip = true;
            continue;
        }
        result += c;
        skip = false;
    }
    return result;
}

std::string_view DequotedView(std::string_view cell, bool enquoteBackslash, std::string& storage) {
    if (!IsQuotedCell(cell)) return cell;
    const std::string_view inner = cell.substr(1, cell.size() - 2);
    // One look for both: a quote inside, or a backslash that escapes.
    const bool escapes = rtl::FindEitherByte(inner.data(), 0, inner.size(), kQuoteChar,
                                             enquoteBackslash ? kBackslash : kQuoteChar) < inner.size();
    if (!escapes) return inner;
    storage = DequoteText(cell, enquoteBackslash);
    return storage;
}

std::optional<std::string> QuotedHeaderName(std::string_view cell, bool enquoteBackslash) {
    if (!IsQuotedCell(cell)) return std::nullopt;
    const std::string value = DequoteText(cell, enquoteBackslash);
    const std::string_view name = rtl::TrimBlanks(value);
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

}  // namespace csvtable
