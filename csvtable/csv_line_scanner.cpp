#include "csvtable/csv_line_scanner.h"

#include <cstring>

#include "csvtable/csv_limits.h"
#include "csvtable/csv_line.h"

namespace csvtable {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// 0x80 in every byte of word that equals c, 0 elsewhere (exact, no carries
// between bytes).
inline uint64_t BytesEqual(uint64_t word, char c) {
    const uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// A NUL ends the text as a line break ends the line.
inline bool IsLineBreak(char c) { return c == '\n' || c == '\r' || c == '\0'; }

size_t FindLineEnd(std::string_view text, size_t from) {
    while (from < text.size() && !IsLineBreak(text[from])) ++from;
    return from;
}

// Advances position past the line break at lineEnd (CR LF counts as one).
inline size_t PastLineBreak(std::string_view text, size_t lineEnd) {
    if (lineEnd >= text.size() || text[lineEnd] == '\0') return text.size();
    if (text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n') return lineEnd + 2;
    return lineEnd + 1;
}


[[noreturn]] void RaiseForCells(std::string_view text, size_t lineStart) {
    // A line that is too long is reported as such, whatever else is wrong with it.
    const size_t lineEnd = FindLineEnd(text, lineStart);
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    if (line.size() >= static_cast<size_t>(TooLongLineLength)) RaiseLineTooLong(line);
    RaiseTooManyColumns();
}

}  // namespace

ScannedLine ScanCsvLine(std::string_view text, size_t& position, char separator, bool backslashEscapes,
                        uint16_t* starts) {
    const size_t lineStart = position;
    const char* const data = text.data();
    const size_t size = text.size();
    if (lineStart < size && (IsLineBreak(data[lineStart]) ||
                             (data[lineStart] == '>' && lineStart + 1 < size && data[lineStart + 1] == '>'))) {
        const size_t lineEnd = FindLineEnd(text, lineStart);
        position = PastLineBreak(text, lineEnd);
        return {text.substr(lineStart, lineEnd - lineStart), 0};
    }

    starts[0] = 0;
    int n = 0;
    size_t p = lineStart;
    for (;;) {
        // Outside quotes only the separator, the quote character and the
        // line breaks matter: look for them eight bytes at a time.
        while (p + 8 <= size) {
            uint64_t word;
            std::memcpy(&word, data + p, sizeof word);
            const uint64_t hits = BytesEqual(word, separator) | BytesEqual(word, QuoteChar) | BytesEqual(word, '\r') |
                                  BytesEqual(word, '\n') | BytesEqual(word, '\0');
            if (hits) {
                p += static_cast<size_t>(__builtin_ctzll(hits)) / 8;
                break;
            }
            p += 8;
        }
        while (p < size && data[p] != separator && data[p] != QuoteChar && !IsLineBreak(data[p])) ++p;
        if (p >= size || IsLineBreak(data[p])) break;
        if (p - lineStart >= static_cast<size_t>(TooLongLineLength)) break;
        if (data[p] == separator) {
            ++n;
            if (n >= MAXCOLUMNS) RaiseForCells(text, lineStart);
            starts[n] = static_cast<uint16_t>(p + 1 - lineStart);
            ++p;
            continue;
        }
        // A quoted part: doubled quotes, and in backslash mode a backslash,
        // make the next byte ordinary; it ends at its closing quote or with
        // the line.
        ++p;
        bool skip = false;
        while (p < size && !IsLineBreak(data[p])) {
            const char b = data[p];
            if (skip) {
                skip = false;
            } else if (backslashEscapes && b == Backslash) {
                skip = true;
            } else if (b == QuoteChar) {
                if (p + 1 < size && data[p + 1] == QuoteChar) {
                    skip = true;
                } else {
                    break;
                }
            }
            ++p;
        }
        if (p < size && data[p] == QuoteChar) ++p;
    }
    const size_t lineEnd = FindLineEnd(text, p);
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    if (line.size() >= static_cast<size_t>(TooLongLineLength)) RaiseLineTooLong(line);
    starts[n + 1] = EndMarker;
    position = PastLineBreak(text, lineEnd);
    return {line, n + 1};
}

}  // namespace csvtable
