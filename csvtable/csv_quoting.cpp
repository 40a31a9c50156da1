/*
 * Converts values to quoted cells and back, one byte at a time. The caller's enquoteBackslash flag
 * links the two directions: EnquoteText may switch it on, and DequoteText decodes escapes only
 * when it is on.
 */
#include "csvtable/csv_quoting.h"

#include "csvtable/csv_limits.h"

namespace csvtable {

bool IsQuotedCell(std::string_view cell) {
    // The size test comes first: front() needs a byte, and a lone quote would otherwise count as
    // both ends.
    return cell.size() >= 2 && cell.front() == QuoteChar && cell.back() == QuoteChar;
}

std::string EnquoteText(std::string_view value, bool& enquoteBackslash) {
    // Looked for before the loop, since a line break at the end also changes how backslashes ahead
    // of it are written.
    const bool hasLineBreak = value.find_first_of("\r\n") != std::string_view::npos;
    // A line break is written as "\r" or "\n", which reads back as a line
    // break only in backslash mode; so writing one switches the mode on, and
    // escape mode then also doubles backslashes so that they read back too.
    const bool escapeMode = enquoteBackslash || hasLineBreak;
    if (hasLineBreak) enquoteBackslash = true;
    std::string result;
    result.reserve(value.size() + 2);
    result += QuoteChar;
    for (const char c : value) {
        // Where char is signed, bytes from 128 up are negative and would fail the test for 32
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            result += "\\r";
        } else if (c == '\n') {
            result += "\\n";
        } else if (escapeMode && c == Backslash) {
            result += "\\\\";
            enquoteBackslash = true;
        } else if (c == QuoteChar) {
            result += "\"\"";
        } else if (c == '\t' || byte >= 32) {
            result += c;
        }
    }
    result += QuoteChar;
    return result;
}

std::string DequoteText(std::string_view cell, bool enquoteBackslash) {
    // Nothing lies between the quotes of a two-byte cell, and a shorter one would make size() - 2
    // wrap around.
    if (cell.size() < 3) return std::string();
    const std::string_view inner = cell.substr(1, cell.size() - 2);
    std::string result;
    result.reserve(inner.size());
    bool skip = false;
    for (size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        // In an escaped pair the second backslash finds skip set and is added as text, so \\n
        // gives a backslash and an n.
        if (enquoteBackslash && !skip && c == Backslash) {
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
        // Drops the first quote of a pair; skip then keeps the second from starting another, so
        // four quotes give two.
        if (!skip && c == QuoteChar && i + 1 < inner.size() && inner[i + 1] == QuoteChar) {
            skip = true;
            continue;
        }
        result += c;
        skip = false;
    }
    return result;
}

}  // namespace csvtable
