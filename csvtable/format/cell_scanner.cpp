// The one line classifier and the one cell scanner: where the cells of a line begin, quotes and escapes heeded.
#include "csvtable/format/cell_scanner.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "csvtable/csv_limits.h"
#include "rtl/byte_search.h"
#include "rtl/lines.h"

namespace csvtable {

namespace {

// The first separator or quote character at or after p, or the line's end.
// Outside quotes only these two matter: they are looked for many bytes at a
// time.
inline size_t NextSeparatorOrQuote(std::string_view line, size_t p, char separator) {
    return rtl::FindEitherByte(line.data(), p, line.size(), separator, kQuoteChar);
}

// Past the quoted part whose opening quote is at p - 1: at its closing quote,
// or at the line's end when it stays open. Inside quotes only the quote and
// (with backslash escapes) the backslash matter: they are looked for many
// bytes at a time.
inline size_t PastQuotedPart(std::string_view line, size_t p, bool backslashEscapes) {
    const char escape = backslashEscapes ? kBackslash : kQuoteChar;
    for (;;) {
        p = rtl::FindEitherByte(line.data(), p, line.size(), kQuoteChar, escape);
        if (p >= line.size()) return line.size();
        // A doubled quote, or an escape, makes the byte after it ordinary.
        if (line[p] == kQuoteChar && (p + 1 >= line.size() || line[p + 1] != kQuoteChar)) return p;
        p += 2;
        if (p >= line.size()) return line.size();
    }
}

// Without backslash escapes every quote switches between outside and inside
// quotes (a doubled quote inside switches twice and stays inside), so the
// bytes inside quotes are those after an odd number of quotes: found for 64
// bytes at a time from the block's quotes, with no branch on any of them.
// Calls startCell for every separator outside quotes, in order, and stops
// when it returns false; insideAtEnd: the line ends inside quotes.
template <class StartCell>
bool ScanByQuoteParity(std::string_view line, size_t readable, char separator, const StartCell& startCell,
                       bool& insideAtEnd) {
    uint64_t inside = 0;  // every bit set while the block begins inside quotes
    for (size_t p = 0; p < line.size(); p += 64) {
        const rtl::TwoByteMasks64 masks =
            rtl::MarkTwoBytesUpTo64(line.data() + p, line.size() - p, readable - p, separator, kQuoteChar);
        const uint64_t insideBytes = rtl::PrefixParity(masks.b) ^ inside;
        for (uint64_t separators = masks.a & ~insideBytes; separators; separators &= separators - 1) {
            if (!startCell(p + static_cast<size_t>(std::countr_zero(separators)))) return false;
        }
        inside = (insideBytes >> 63) ? ~uint64_t{0} : 0;
    }
    insideAtEnd = inside != 0;
    return true;
}

}  // namespace

CsvLineKind ClassifyCsvLine(std::string_view line, const CsvLimits& limits) {
    if (line.empty()) return CsvLineKind::Empty;
    if (line.size() >= 2 && line[0] == '>' && line[1] == '>') return CsvLineKind::Special;
    if (line.size() >= static_cast<size_t>(limits.TooLongLength())) return CsvLineKind::TooLong;
    return CsvLineKind::Data;
}

CsvCellScan ScanCsvCells(std::string_view line, char separator, bool backslashEscapes, uint16_t* starts, int lastCell,
                         int maxCells, size_t readable) {
    CsvCellScan scan;
    starts[0] = 0;
    int n = 0;
    // A separator outside quotes at 'at' starts the next cell; false: the
    // scan ends there (too many cells, or past the last one asked for).
    const auto startCell = [&](size_t at) {
        if (++n >= maxCells) {
            scan.tooManyCells = true;
            return false;
        }
        starts[n] = static_cast<uint16_t>(at + 1);
        if (n > lastCell) {
            scan.columnCount = n;
            scan.stoppedEarly = true;
            return false;
        }
        return true;
    };
    if (!backslashEscapes) {
        bool insideAtEnd = false;
        if (!ScanByQuoteParity(line, std::max(readable, line.size()), separator, startCell, insideAtEnd)) return scan;
        scan.endsInsideQuotes = insideAtEnd;
        starts[n + 1] = kEndMarker;
        scan.columnCount = n + 1;
        return scan;
    }
    // With backslash escapes a backslash inside quotes makes the byte after
    // it ordinary, a quote too: the quoted parts are walked.
    const char* const text = line.data();
    size_t p = 0;
    for (;;) {
        // Outside quotes, sixteen bytes at a time: every separator of a block
        // in front of its first quote starts a cell, with no look at the
        // bytes between them. A quote hands over to the walk below, which
        // goes past the quoted part and comes back here.
        while (p + 16 <= line.size()) {
            const rtl::TwoByteMarks marks = rtl::MarkTwoBytes16(text + p, separator, kQuoteChar);
            const int quote = marks.b ? std::countr_zero(marks.b) : 16;
            for (unsigned separators = marks.a & ((1u << quote) - 1); separators; separators &= separators - 1) {
                if (!startCell(p + static_cast<size_t>(std::countr_zero(separators)))) return scan;
            }
            p += static_cast<size_t>(quote);
            if (quote < 16) break;
        }
        p = NextSeparatorOrQuote(line, p, separator);
        if (p >= line.size()) break;
        if (line[p] == separator) {
            if (!startCell(p)) return scan;
            ++p;
            continue;
        }
        p = PastQuotedPart(line, p + 1, backslashEscapes);
        if (p >= line.size()) {
            scan.endsInsideQuotes = true;
            break;
        }
        ++p;  // the closing quote
    }
    starts[n + 1] = kEndMarker;
    scan.columnCount = n + 1;
    return scan;
}

bool ScanCsvLineCells(const char* text, size_t from, size_t size, size_t readable, char separator, uint16_t* starts,
                      int maxCells, CsvCellScan& scan, size_t& lineEnd) {
    starts[0] = 0;
    int n = 0;
    uint64_t inside = 0;  // every bit set while the block begins inside quotes
    for (size_t p = from; p - from < static_cast<size_t>(kLargestRecordLength); p += 64) {
        const size_t left = p < size ? size - p : 0;
        const rtl::TwoByteMasks64 cells = rtl::MarkTwoBytesUpTo64(text + p, left, readable - p, separator, kQuoteChar);
        const rtl::TwoByteMasks64 breaks = rtl::MarkTwoBytesUpTo64(text + p, left, readable - p, '\r', '\n');
        const uint64_t lineBreaks = breaks.a | breaks.b;
        // The bytes of the line in this block: up to its break.
        const int lineBytes = lineBreaks ? std::countr_zero(lineBreaks) : 64;
        const uint64_t ofLine = lineBytes < 64 ? (uint64_t{1} << lineBytes) - 1 : ~uint64_t{0};
        const uint64_t insideBytes = rtl::PrefixParity(cells.b & ofLine) ^ inside;
        const auto offset = static_cast<uint16_t>(p - from + 1);
        for (uint64_t separators = cells.a & ofLine & ~insideBytes; separators; separators &= separators - 1) {
            if (++n >= maxCells) return false;
            starts[n] = static_cast<uint16_t>(offset + std::countr_zero(separators));
        }
        if (lineBreaks || left <= 64) {
            const size_t end = lineBreaks ? p + static_cast<size_t>(lineBytes) : size;
            if (end - from >= static_cast<size_t>(kLargestRecordLength)) return false;
            const size_t last = end - p;  // bytes of the line in this block
            scan = CsvCellScan{};
            scan.endsInsideQuotes = last == 0 ? inside != 0 : ((insideBytes >> (last - 1)) & 1) != 0;
            starts[n + 1] = kEndMarker;
            scan.columnCount = n + 1;
            lineEnd = end;
            return true;
        }
        inside = (insideBytes >> 63) ? ~uint64_t{0} : 0;
    }
    return false;
}

CsvRecordEnd FindCsvRecordEnd(const char* text, size_t from, size_t size, bool backslashEscapes) {
    CsvRecordEnd record{rtl::FindLineBreak(text, from, size), 0, false};
    if (size - from >= 2 && text[from] == '>' && text[from + 1] == '>') return record;
    // Outside quotes only a quote matters, and most lines hold none: each
    // line is looked at for a quote first. A quoted part that runs past the
    // line's end takes the line break into the cell; the record goes on.
    size_t p = from;
    for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(text + p, kQuoteChar, record.end - p));
        if (!quote) return record;
        p = PastQuotedPart(std::string_view(text, size), static_cast<size_t>(quote - text) + 1, backslashEscapes);
        record.openQuote = p >= size;
        if (!record.openQuote) ++p;  // past the closing quote
        // Every line break the quoted part passed is the cell's.
        while (record.end < p) {
            ++record.lineBreaks;
            record.end = rtl::FindLineBreak(text, rtl::PastLineBreak(text, record.end, size), size);
        }
        if (record.openQuote) return record;
    }
}

size_t OpenCellStart(std::string_view record, char separator, bool backslashEscapes) {
    size_t cell = 0;
    size_t p = 0;
    for (;;) {
        p = NextSeparatorOrQuote(record, p, separator);
        if (p >= record.size()) return cell;
        if (record[p] == separator) {
            cell = ++p;
            continue;
        }
        p = PastQuotedPart(record, p + 1, backslashEscapes);
        if (p >= record.size()) return cell;
        ++p;
    }
}

}  // namespace csvtable
