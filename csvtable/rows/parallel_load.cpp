// Loading a large text's rows on several threads, part by part.
#include "csvtable/rows/parallel_load.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "csvtable/format/cell_scanner.h"
#include "rtl/byte_search.h"
#include "rtl/lines.h"

namespace csvtable {

namespace {

// A part smaller than this costs more in starting its thread than it saves.
constexpr size_t kBytesPerPart = 2 << 20;
// A stretch of checkpoints spans at most two parts when every part has more
// lines than this; a part with fewer makes the load go line by line.
constexpr int32_t kFewestLinesOfAPart = 2 * TCsvRows::kCheckpointSpacing;

// std::popcount, inline: on a processor without a count instruction the
// compiler calls a library function for it.
constexpr int BitsSet(uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555ull;
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

// The lines of [begin, end) as rtl::LineCursor gives them: every LF and
// every CR without a LF after it ends one, and a last line without either
// counts too. Counted 64 bytes at a time; end is the text's end or lies
// after a LF, so no CR LF pair is cut.
int32_t CountLines(std::string_view text, size_t begin, size_t end) {
    int64_t count = 0;
    size_t p = begin;
    for (; p + 64 <= end; p += 64) {
        const rtl::TwoByteMasks64 breaks = rtl::MarkTwoBytes64(text.data() + p, '\r', '\n');
        const uint64_t lineFeedAfter = (breaks.b >> 1) | (p + 64 < end && text[p + 64] == '\n' ? uint64_t{1} << 63 : 0);
        count += BitsSet(breaks.b) + BitsSet(breaks.a & ~lineFeedAfter);
    }
    for (; p < end; ++p) {
        if (text[p] == '\n' || (text[p] == '\r' && (p + 1 >= end || text[p + 1] != '\n'))) ++count;
    }
    if (end > begin && text[end - 1] != '\n' && text[end - 1] != '\r') ++count;
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

// Judges the lines of [begin, end) as the loader does, their ordinals from
// part.firstOrdinal on; false at the first line it must take itself.
bool JudgePart(std::string_view text, size_t begin, size_t end, const CsvTableSettings& settings,
               const CsvCellValidator* validator, TCsvRows::TextPart& part) {
    rtl::LineCursor lines(text.substr(begin, end - begin));
    const int maxCells = settings.limits.recordCells;
    uint16_t starts[kLargestRecordCells + 1];
    int32_t ordinal = part.firstOrdinal;
    size_t lineBegin = begin;
    int32_t lastStretch = -1;
    for (std::string_view line; lines.Next(line); ++ordinal, lineBegin = begin + lines.Position()) {
        switch (ClassifyCsvLine(line, settings.limits)) {
            case CsvLineKind::Empty: part.emptyOrdinals.push_back(ordinal); continue;
            case CsvLineKind::Special:
            case CsvLineKind::TooLong: return false;
            case CsvLineKind::Data: break;
        }
        if (validator) {
            const CsvCellScan cells = ScanCsvCells(line, settings.separator, settings.enquoteBackslash, starts,
                                                   kLargestRecordCells, maxCells);
            if (cells.tooManyCells) return false;
            try {
                validator->Check(line, starts, cells.columnCount);
            } catch (...) {
                return false;
            }
        } else if (line.size() >= static_cast<size_t>(maxCells) &&
                   rtl::CountByte(line.data(), line.size(), settings.separator) >= static_cast<size_t>(maxCells) &&
                   ScanCsvCells(line, settings.separator, settings.enquoteBackslash, starts, kLargestRecordCells,
                                maxCells)
                       .tooManyCells) {
            return false;
        }
        if (part.rows > 0 && !(ordinal == part.lastRowOrdinal + 1 && lineBegin == part.lastEnd + 2 &&
                               text[part.lastEnd] == '\r' && text[part.lastEnd + 1] == '\n')) {
            part.rowsAdjoin = false;
        }
        if (part.rows == 0) {
            part.firstBegin = lineBegin;
            part.firstRowOrdinal = ordinal;
        }
        const int32_t stretch = ordinal / TCsvRows::kCheckpointSpacing;
        if (stretch != lastStretch) {
            part.stretchStarts.emplace_back(lineBegin, ordinal);
            lastStretch = stretch;
        }
        ++part.rows;
        part.lastRowOrdinal = ordinal;
        part.lastEnd = lineBegin + line.size();
    }
    // The count of the first pass and the lines walked agree, or the
    // ordinals of the parts after this one would be wrong.
    return ordinal == part.firstOrdinal + part.lines;
}

// Runs work(k) for every k below count, each on a thread of its own; false
// when one of them failed (what it raised is the one-by-one way's to raise
// again) or the system gave no thread.
template <class Work>
bool OnThreads(size_t count, const Work& work) {
    std::atomic<bool> failed = false;
    const auto run = [&](size_t k) {
        try {
            work(k);
        } catch (...) {
            failed = true;
        }
    };
    std::vector<std::thread> threads;
    try {
        threads.reserve(count);
        for (size_t k = 0; k < count; ++k) threads.emplace_back(run, k);
    } catch (...) {
        failed = true;
    }
    for (std::thread& thread : threads) thread.join();
    return !failed;
}

}  // namespace

bool LoadLinesInParallel(std::string_view text, size_t from, const CsvTableSettings& settings, TCsvRows& rows,
                         const CsvCellValidator* validator) {
    if (settings.quotedLineBreaks || from >= text.size()) return false;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t partCount = std::min(cores, (text.size() - from) / kBytesPerPart);
    if (partCount < 2) return false;
    // Every part begins where a line begins: after a LF, which ends a line
    // whatever comes before it.
    std::vector<size_t> bounds{from};
    for (size_t k = 1; k < partCount; ++k) {
        const size_t nominal = from + (text.size() - from) / partCount * k;
        if (nominal <= bounds.back()) continue;
        const void* lineFeed = std::memchr(text.data() + nominal, '\n', text.size() - nominal);
        if (!lineFeed) break;
        const size_t bound = static_cast<size_t>(static_cast<const char*>(lineFeed) - text.data()) + 1;
        if (bound > bounds.back() && bound < text.size()) bounds.push_back(bound);
    }
    bounds.push_back(text.size());
    const size_t parts = bounds.size() - 1;
    if (parts < 2) return false;

    std::vector<TCsvRows::TextPart> judged(parts);
    std::vector<int32_t> lines(parts);
    if (!OnThreads(parts, [&](size_t k) { lines[k] = CountLines(text, bounds[k], bounds[k + 1]); })) return false;
    int64_t ordinal = 0;
    for (size_t k = 0; k < parts; ++k) {
        if (lines[k] < kFewestLinesOfAPart || ordinal + lines[k] > INT32_MAX) return false;
        judged[k].firstOrdinal = static_cast<int32_t>(ordinal);
        judged[k].lines = lines[k];
        ordinal += lines[k];
    }
    std::atomic<bool> lineByLine = false;
    const bool ran = OnThreads(parts, [&](size_t k) {
        if (!JudgePart(text, bounds[k], bounds[k + 1], settings, validator, judged[k])) lineByLine = true;
    });
    if (!ran || lineByLine) return false;
    rows.AppendTextParts(text, judged);
    return true;
}

}  // namespace csvtable
