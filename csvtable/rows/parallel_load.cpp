// Loading a large text's rows on several threads, part by part.
#include "csvtable/rows/parallel_load.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "csvtable/format/cell_scanner.h"
#include "rtl/byte_search.h"
#include "rtl/lines.h"

namespace csvtable {

namespace {

// A part smaller than this costs more in starting its thread than it saves.
constexpr size_t kBytesPerPart = 2 << 20;
// A part of fewer records than this is not worth its thread (a file of
// very long records): such a file loads one record after the other.
constexpr int64_t kFewestRecordsOfAPart = 64;

// std::popcount, inline: on a processor without a count instruction the
// compiler calls a library function for it.
constexpr int BitsSet(uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555ull;
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

// What the first pass finds in a part: its breaks that end a line (every
// LF, and every CR without a LF after it), those outside quotes counted for
// either quote state at the part's start, and whether its quotes change
// that state. Without quoted line breaks every break counts (outside).
struct PartCount {
    int64_t breaks[2] = {0, 0};  // by the state at the start: outside, inside
    bool flipsQuotes = false;
};

// Counted 64 bytes at a time; end is the text's end or lies after a LF, so
// no CR LF pair is cut.
PartCount CountPart(std::string_view text, size_t begin, size_t end, bool quotesJoinLines) {
    PartCount count;
    uint64_t inside = 0;  // every bit set while inside quotes, the part begun outside
    for (size_t p = begin; p < end; p += 64) {
        const size_t left = end - p;
        const char* const bytes = text.data() + p;
        const size_t readable = text.size() - p;
        const rtl::TwoByteMasks64 lineBreaks = rtl::MarkTwoBytesUpTo64(bytes, left, readable, '\r', '\n');
        const uint64_t lineFeedAfter =
            (lineBreaks.b >> 1) | (left > 64 && text[p + 64] == '\n' ? uint64_t{1} << 63 : 0);
        const uint64_t ends = lineBreaks.b | (lineBreaks.a & ~lineFeedAfter);
        if (!quotesJoinLines) {
            count.breaks[0] += BitsSet(ends);
            continue;
        }
        const uint64_t quotes = rtl::MarkTwoBytesUpTo64(bytes, left, readable, kQuoteChar, kQuoteChar).a;
        const uint64_t insideBytes = rtl::PrefixParity(quotes) ^ inside;
        count.breaks[0] += BitsSet(ends & ~insideBytes);
        count.breaks[1] += BitsSet(ends & insideBytes);
        inside = (insideBytes >> 63) ? ~uint64_t{0} : 0;
    }
    count.flipsQuotes = inside != 0;
    return count;
}

// Where the first record that begins in a part beginning inside quotes
// begins: past the first line break outside quotes; end when there is none.
size_t FirstRecordAfterOpenQuote(std::string_view text, size_t begin, size_t end) {
    bool inside = true;
    for (size_t p = begin; p < end; ++p) {
        if (text[p] == kQuoteChar) {
            inside = !inside;
        } else if (!inside && (text[p] == '\r' || text[p] == '\n')) {
            return rtl::PastLineBreak(text.data(), p, text.size());
        }
    }
    return end;
}

// The records of a part, from its first on: its lines, or with quoted line
// breaks the records that begin in it (the last may run on past its end).
class PartRecords {
public:
    PartRecords(std::string_view text, size_t first, size_t end, bool quotesJoinLines)
        : text_(text),
          lines_(text.substr(first, end - first)),
          position_(first),
          first_(first),
          end_(end),
          quotesJoinLines_(quotesJoinLines) {}

    // The next record and where it begins; false past the part's end.
    bool Next(std::string_view& record, size_t& begin, bool& openQuote) {
        openQuote = false;
        if (!quotesJoinLines_) {
            begin = first_ + lines_.Position();
            return lines_.Next(record);
        }
        if (position_ >= end_) return false;
        const CsvRecordEnd found = FindCsvRecordEnd(text_.data(), position_, text_.size(), false);
        begin = position_;
        record = text_.substr(position_, found.end - position_);
        openQuote = found.openQuote;
        position_ = rtl::PastLineBreak(text_.data(), found.end, text_.size());
        return true;
    }

private:
    std::string_view text_;
    rtl::LineCursor lines_;
    size_t position_;
    size_t first_;
    size_t end_;
    bool quotesJoinLines_;
};

// Judges the records of a part as the loader does, from the one beginning
// at first, their ordinals from part.firstOrdinal on; false at the first
// record it must take itself, or when it finds other than the first pass
// counted.
bool JudgePart(std::string_view text, size_t first, size_t end, const CsvTableSettings& settings,
               const CsvCellValidator* validator, TCsvRows::TextPart& part) {
    PartRecords records(text, first, end, settings.quotedLineBreaks);
    // A stretch starts at most every kCheckpointSpacing records, and once
    // more at the part's first: room for all of them at once, not grown
    // into ever larger fresh memory.
    part.stretchStarts.reserve(static_cast<size_t>(part.lines) / TCsvRows::kCheckpointSpacing + 2);
    const int maxCells = settings.limits.recordCells;
    uint16_t starts[kLargestRecordCells + 1];
    int32_t ordinal = part.firstOrdinal;
    int32_t lastStretch = -1;
    std::string_view line;
    size_t lineBegin = 0;
    bool openQuote = false;
    for (; records.Next(line, lineBegin, openQuote); ++ordinal) {
        // A record that reaches the end inside quotes is the loader's to report.
        if (openQuote) return false;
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
        if (part.rows > 0 &&
            !TCsvRows::AdjoinsRowBefore(text.data(), part.lastRowOrdinal, part.lastEnd, ordinal, lineBegin)) {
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
    // The count of the first pass and the records walked agree, or the
    // ordinals of the parts after this one would be wrong.
    return ordinal == part.firstOrdinal + part.lines;
}

// Where the threads of the first pass meet: the last to arrive runs the
// step between the passes, then lets them all go on. A mutex and a
// condition variable, not std::barrier: the mingw-w64 build's std::barrier
// (g++ 12, its waits without futexes) lost a wake-up under Wine and left a
// thread waiting for good.
class PassesMeeting {
public:
    explicit PassesMeeting(size_t count) : toCome_(count) {}

    // Arrives; the last arrival runs between(), which must not raise.
    template <class Between>
    void Arrive(const Between& between) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (--toCome_ == 0) {
            between();
            open_ = true;
            opened_.notify_all();
        }
    }
    template <class Between>
    void ArriveAndWait(const Between& between) {
        Arrive(between);
        std::unique_lock<std::mutex> lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    size_t toCome_;
    bool open_ = false;
};

// Runs first(k) for every k below count, each on a thread of its own (the
// first on the calling thread), then, once every one is done, between() on
// one of the threads, and when that gives true, second(k) on each thread
// again: one set of threads for both passes, since starting a thread costs
// as much as a pass over a part. The threads start one another, two each,
// so that the last starts after a few starts rather than after all of
// them. False when a step raised (the one-by-one way raises it again),
// between() gave false, or the system gave no thread.
template <class First, class Between, class Second>
bool OnThreadsInTwoPasses(size_t count, const First& first, const Between& between, const Second& second) {
    std::atomic<bool> failed = false;
    bool proceed = false;
    const auto decide = [&]() noexcept {
        try {
            proceed = !failed && between();
        } catch (...) {
            proceed = false;
        }
    };
    PassesMeeting meeting(count);
    // Each part's thread, started by the part's parent (k's children are
    // 2k + 1 and 2k + 2) and joined by it.
    std::vector<std::thread> threads(count);
    // The parts of a subtree left without a thread arrive all the same, so
    // that the threads started go on (and stop: failed makes between() give
    // false).
    // Nothing here allocates: it runs where a thread could not be had.
    std::function<void(size_t)> arriveWithout = [&](size_t k) {
        if (k >= count) return;
        meeting.Arrive(decide);
        arriveWithout(2 * k + 1);
        arriveWithout(2 * k + 2);
    };
    std::function<void(size_t)> run = [&](size_t k) {
        for (const size_t child : {2 * k + 1, 2 * k + 2}) {
            if (child >= count) continue;
            try {
                threads[child] = std::thread(run, child);
            } catch (...) {
                failed = true;
                arriveWithout(child);
            }
        }
        try {
            first(k);
        } catch (...) {
            failed = true;
        }
        meeting.ArriveAndWait(decide);
        if (proceed) {
            try {
                second(k);
            } catch (...) {
                failed = true;
            }
        }
        for (const size_t child : {2 * k + 1, 2 * k + 2}) {
            if (child < count && threads[child].joinable()) threads[child].join();
        }
    };
    run(0);
    return !failed && proceed;
}

}  // namespace

bool LoadLinesInParallel(std::string_view text, size_t from, const CsvTableSettings& settings, TCsvRows& rows,
                         const CsvCellValidator* validator) {
    // A backslash that escapes a quote takes it out of the count of quotes
    // that tells where records end.
    const bool quotesJoinLines = settings.quotedLineBreaks;
    if ((quotesJoinLines && settings.enquoteBackslash) || from >= text.size()) return false;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t partCount = std::min(cores, (text.size() - from) / kBytesPerPart);
    if (partCount < 2) return false;
    // Every part begins after a LF: where a line begins, and with quoted
    // line breaks a record too unless the LF lies inside quotes.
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

    std::vector<PartCount> counts(parts);
    std::vector<TCsvRows::TextPart> judged(parts);
    std::vector<bool> startsInside(parts + 1, false);
    const char last = text.back();
    const bool textEndsWithBreak = last == '\r' || last == '\n';
    // Each part's quote state at its start, from the parts before it; the
    // records that begin in it: one at its start when that lies outside
    // quotes, one after each break outside quotes but a break that ends the
    // part (the next part's record, or none at the text's end).
    const auto placeParts = [&] {
        int64_t ordinal = 0;
        for (size_t k = 0; k < parts; ++k) {
            startsInside[k + 1] = startsInside[k] != counts[k].flipsQuotes;
            const bool endsOnBreak = k + 1 == parts ? textEndsWithBreak : !startsInside[k + 1];
            const int64_t records =
                (startsInside[k] ? 0 : 1) + counts[k].breaks[startsInside[k] ? 1 : 0] - (endsOnBreak ? 1 : 0);
            if (records < kFewestRecordsOfAPart || ordinal + records > INT32_MAX) return false;
            judged[k].firstOrdinal = static_cast<int32_t>(ordinal);
            judged[k].lines = static_cast<int32_t>(records);
            ordinal += records;
        }
        // A quote left open at the end is the loader's to report.
        return !startsInside[parts];
    };
    std::atomic<bool> lineByLine = false;
    const bool ran = OnThreadsInTwoPasses(
        parts, [&](size_t k) { counts[k] = CountPart(text, bounds[k], bounds[k + 1], quotesJoinLines); }, placeParts,
        [&](size_t k) {
            const size_t first =
                startsInside[k] ? FirstRecordAfterOpenQuote(text, bounds[k], bounds[k + 1]) : bounds[k];
            if (!JudgePart(text, first, bounds[k + 1], settings, validator, judged[k])) lineByLine = true;
        });
    if (!ran || lineByLine) return false;
    rows.AppendTextParts(text, judged);
    return true;
}

}  // namespace csvtable
