// Quoted cells: which values need quotes, and a value between quotes and back.
#include "csvtable/format/quoting.h"

#include <cstring>

#include "csvtable/csv_limits.h"
#include "rtl/byte_search.h"
#include "rtl/text.h"

namespace csvtable {

bool HoldsLineBreak(std::string_view value) { return value.find_first_of("\r\n") != std::string_view::npos; }

bool ValueNeedsQuotes(std::string_view value, char separator, bool enquoteBackslash) {
    // An empty value stays unquoted. The early return also keeps front() and back() below from
    // being called on an empty view, which is undefined.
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
        // With quoted line breaks and no backslash mode, CR and LF miss these two branches and
        // reach the last one, which copies them raw.
        if (c == '\r' && escapeBreaks) {
            result += "\\r";
        } else if (c == '\n' && escapeBreaks) {
            result += "\\n";
        } else if (enquoteBackslash && c == kBackslash) {
            result += "\\\\";
        } else if (c == kQuoteChar) {
            // Doubling applies in both modes: a"b comes out as "a""b", never with a backslash
            // before the quote.
            result += "\"\"";
        } else if (c != '\0') {
            result += c;
        }
    }
    result += kQuoteChar;
    return result;
}

std::string DequoteText(std::string_view cell, bool enquoteBackslash) {
    // Sized for the longest possible value, the cell itself, then cut to the length DequoteInto
    // reports.
    std::string result(cell.size(), '\0');
    result.resize(DequoteInto(cell, enquoteBackslash, result.data()));
    return result;
}

// Writes no terminator. The pieces move with memcpy, so out must not overlap the cell.
size_t DequoteInto(std::string_view cell, bool enquoteBackslash, char* out) {
    // A text that is no quoted cell has no quotes to drop: it is its own value.
    if (!IsQuotedCell(cell)) {
        std::memcpy(out, cell.data(), cell.size());
        return cell.size();
    }
    // A quoted cell of two bytes is just its quotes: the value is empty.
    if (cell.size() < 3) return 0;
    const std::string_view inner = cell.substr(1, cell.size() - 2);
    char* const start = out;
    if (!enquoteBackslash) {
        // Only quotes change: the bytes between them go over in pieces. A
        // doubled quote gives one, a lone one stays.
        size_t p = 0;
        // Traced on the inner text a""b"c: a is copied, the pair at 1 and 2 gives one quote and p
        // becomes 3; b is copied, the lone quote at 4 is kept and p becomes 5; c ends the loop.
        // The value is a"b"c.
        while (p < inner.size()) {
            const auto* quote = static_cast<const char*>(std::memchr(inner.data() + p, kQuoteChar, inner.size() - p));
            const size_t end = quote ? static_cast<size_t>(quote - inner.data()) : inner.size();
            std::memcpy(out, inner.data() + p, end - p);
            out += end - p;
            if (end == inner.size()) break;
            *out++ = kQuoteChar;
            p = end + 1 < inner.size() && inner[end + 1] == kQuoteChar ? end + 2 : end + 1;
        }
        return static_cast<size_t>(out - start);
    }
    // Set when the byte just passed was a backslash or the first quote of a pair, so the next byte
    // is taken through the switch and cannot start an escape or pair itself.
    bool skip = false;
    for (size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (!skip && c == kBackslash) {
            skip = true;
            continue;
        }
        if (skip) {
            switch (c) {
                case 'n': *out++ = '\n'; break;
                case 'r': *out++ = '\r'; break;
                // EnquoteText never writes \s or \t; they are only understood when reading.
                case 's': *out++ = ' '; break;
                case 't': *out++ = '\t'; break;
                // Any other byte stands for itself. This gives the single backslash of a doubled
                // one and the single quote of a doubled one.
                default: *out++ = c; break;
            }
            skip = false;
            continue;
        }
        if (c == kQuoteChar && i + 1 < inner.size() && inner[i + 1] == kQuoteChar) {
            skip = true;
            continue;
        }
        *out++ = c;
    }
    return static_cast<size_t>(out - start);
}

std::string_view DequotedView(std::string_view cell, bool enquoteBackslash, std::string& storage) {
    // The view returned here points into the cell and leaves storage untouched; otherwise it
    // points into storage. It is valid only as long as the one it points into is alive and
    // unchanged.
    if (std::string_view inPlace; ValueInPlace(cell, enquoteBackslash, inPlace)) return inPlace;
    storage = DequoteText(cell, enquoteBackslash);
    return storage;
}

std::optional<std::string> QuotedHeaderName(std::string_view cell, bool enquoteBackslash) {
    if (!IsQuotedCell(cell)) return std::nullopt;
    const std::string value = DequoteText(cell, enquoteBackslash);
    const std::string_view name = rtl::TrimBlanks(value);
    // Quoted blanks alone, such as " ", trim to nothing and count as no name too.
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

}  // namespace csvtable
