// The rows of a table: lines of the text read from the file, and rows of their own where they were changed.
#include "csvtable/rows/list.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>

#include "csvtable/csv_errors.h"
#include "csvtable/format/cell_scanner.h"
#include "rtl/lines.h"

namespace csvtable {

// A row of its own, in one heap block: this header, the cell positions up to
// and including the end marker, then the text with a NUL after it.
struct TCsvRows::OwnedRow {
    int32_t lineOrdinal;
    uint16_t length;
    uint16_t cells;  // positions before the end marker
    uint16_t columnCount;
    uint8_t changed;

    uint16_t* Starts() { return reinterpret_cast<uint16_t*>(this + 1); }
    const uint16_t* Starts() const { return reinterpret_cast<const uint16_t*>(this + 1); }
    const char* Text() const { return reinterpret_cast<const char*>(Starts() + cells + 1); }
    char* Text() { return reinterpret_cast<char*>(Starts() + cells + 1); }
};

TCsvRows::~TCsvRows() { Clear(); }

size_t TCsvRows::ReadableFrom(const FoundLine& found) {
    // The text's buffer goes on past the line (and past a NUL that ends the text).
    return found.text->text.View().size() - found.begin;
}

std::string_view TCsvRows::AdoptText(rtl::TextBuffer&& text, char separator, bool backslashEscapes,
                                     bool quotedLineBreaks) {
    RowNumber first = 0;
    if (!texts_.empty()) {
        // A text still loading (a special-line handler that loads rows while
        // the file is loaded) keeps numbers for as many lines as it can hold.
        const AdoptedText& last = *texts_.back();
        const uint64_t numbers = last.ended ? last.ordinals : std::min<uint64_t>(last.size + 1, kOwnedBit);
        if (last.first + numbers >= kOwnedBit) throw std::bad_alloc();
        first = last.first + static_cast<RowNumber>(numbers);
    }
    auto adopted = std::make_unique<AdoptedText>();
    adopted->size = text.ViewBeforeNul().size();
    adopted->text = std::move(text);
    adopted->separator = separator;
    adopted->backslashEscapes = backslashEscapes;
    adopted->quotedLineBreaks = quotedLineBreaks;
    adopted->first = first;
    adopted->ordinals = 0;
    adopted->ended = false;
    texts_.push_back(std::move(adopted));
    return std::string_view(texts_.back()->text.View().data(), texts_.back()->size);
}

TCsvRows::AdoptedText& TCsvRows::TextHolding(const char* data) {
    const std::less<const char*> before;
    for (auto text = texts_.rbegin(); text != texts_.rend(); ++text) {
        const char* begin = (*text)->text.View().data();
        if (!before(data, begin) && !before(begin + (*text)->size, data)) return **text;
    }
    throw ECsvDataSetError("No database record");
}

void TCsvRows::AppendFromText(std::string_view line, int lineOrdinal) {
    AdoptedText& text = TextHolding(line.data());
    if (lineOrdinal < 0 || static_cast<RowNumber>(lineOrdinal) >= (kOwnedBit - 1) - text.first) throw std::bad_alloc();
    const auto ordinal = static_cast<RowNumber>(lineOrdinal);
    const char* const data = text.text.View().data();
    const auto begin = static_cast<size_t>(line.data() - data);
    const size_t group = ordinal / kCheckpointSpacing;
    if (group >= text.checkpoints.size()) text.checkpoints.resize(group + 1, Checkpoint{0, -1});
    if (text.checkpoints[group].ordinal < 0) text.checkpoints[group] = Checkpoint{begin, lineOrdinal};
    // Ordinals rise, so the row before this one has ordinal ordinals - 1.
    if (text.ordinals > 0 && !AdjoinsRowBefore(data, int64_t{text.ordinals} - 1, text.lastEnd, ordinal, begin)) {
        text.rowsAdjoin = false;
    }
    rows_.push_back(text.first + ordinal);
    ++generation_;
    text.ordinals = std::max(text.ordinals, ordinal + 1);
    text.lastEnd = begin + line.size();
}

void TCsvRows::AppendTextParts(std::string_view line, const std::vector<TextPart>& parts) {
    AdoptedText& text = TextHolding(line.data());
    const char* const data = text.text.View().data();
    size_t rows = 0;
    for (const TextPart& part : parts) rows += static_cast<size_t>(part.rows);
    rows_.reserve_back(rows);
    // The checkpoints of every part at once: grown one group at a time the
    // list would be copied into ever larger fresh memory.
    int32_t lastOrdinal = -1;
    for (const TextPart& part : parts) lastOrdinal = std::max(lastOrdinal, part.lastRowOrdinal);
    if (lastOrdinal >= 0) {
        const size_t groups = static_cast<size_t>(lastOrdinal) / kCheckpointSpacing + 1;
        if (groups > text.checkpoints.size()) text.checkpoints.resize(groups, Checkpoint{0, -1});
    }
    for (const TextPart& part : parts) {
        if (part.rows == 0) continue;
        if (part.firstRowOrdinal < 0 || static_cast<RowNumber>(part.lastRowOrdinal) >= (kOwnedBit - 1) - text.first) {
            throw std::bad_alloc();
        }
        // The part's ordinals but its empty lines', a run at a time.
        int32_t ordinal = part.firstOrdinal;
        for (const int32_t empty : part.emptyOrdinals) {
            rows_.append_rising(text.first + static_cast<RowNumber>(ordinal), static_cast<size_t>(empty - ordinal));
            ordinal = empty + 1;
        }
        rows_.append_rising(text.first + static_cast<RowNumber>(ordinal),
                            static_cast<size_t>(part.firstOrdinal + part.lines - ordinal));
        for (const auto& [begin, ordinal] : part.stretchStarts) {
            const size_t group = static_cast<size_t>(ordinal) / kCheckpointSpacing;
            if (group >= text.checkpoints.size()) text.checkpoints.resize(group + 1, Checkpoint{0, -1});
            if (text.checkpoints[group].ordinal < 0) text.checkpoints[group] = Checkpoint{begin, ordinal};
        }
        // As AppendFromText judges the part's first row against the row
        // before it; the part judged its own.
        if (text.ordinals > 0 &&
            !AdjoinsRowBefore(data, int64_t{text.ordinals} - 1, text.lastEnd, part.firstRowOrdinal, part.firstBegin)) {
            text.rowsAdjoin = false;
        }
        if (!part.rowsAdjoin) text.rowsAdjoin = false;
        generation_ += static_cast<uint64_t>(part.rows);
        text.ordinals = std::max(text.ordinals, static_cast<RowNumber>(part.lastRowOrdinal) + 1);
        text.lastEnd = part.lastEnd;
    }
}

void TCsvRows::EndText(std::string_view text) { TextHolding(text.data()).ended = true; }

TCsvRows::RowNumber TCsvRows::StoreOwned(const TCsvRowRecord& record) {
    // Room for the slot first, and for every slot to be freed later, so that
    // neither storing nor freeing a row can fail halfway.
    if (freeSlots_.empty()) {
        if (owned_.size() >= kOwnedBit - 1) throw std::bad_alloc();
        if (owned_.size() == owned_.capacity()) owned_.reserve(owned_.size() * 2 + 16);
        if (freeSlots_.capacity() < owned_.capacity()) freeSlots_.reserve(owned_.capacity());
    }
    const int cells = std::min(CellCountOf(record), kLargestRecordCells);
    const size_t length = std::strlen(record.RowText);
    const size_t startsBytes = (static_cast<size_t>(cells) + 1) * sizeof(uint16_t);
    auto* row = static_cast<OwnedRow*>(std::malloc(sizeof(OwnedRow) + startsBytes + length + 1));
    if (!row) throw std::bad_alloc();
    row->lineOrdinal = record.LineOrdinal;
    row->length = static_cast<uint16_t>(length);
    row->cells = static_cast<uint16_t>(cells);
    row->columnCount = static_cast<uint16_t>(std::clamp(record.ColumnCount, 0, kLargestRecordCells + 1));
    row->changed = record.RowChanged ? 1 : 0;
    std::memcpy(row->Starts(), record.ColumnStarts, startsBytes);
    row->Starts()[cells] = kEndMarker;
    std::memcpy(row->Text(), record.RowText, length);
    row->Text()[length] = '\0';
    if (freeSlots_.empty()) {
        owned_.push_back(row);
        return kOwnedBit | static_cast<RowNumber>(owned_.size() - 1);
    }
    const uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    owned_[slot] = row;
    return kOwnedBit | slot;
}

void TCsvRows::FreeIfOwned(RowNumber number) {
    if (!(number & kOwnedBit)) return;
    const uint32_t slot = number & ~kOwnedBit;
    std::free(owned_[slot]);
    owned_[slot] = nullptr;
    freeSlots_.push_back(slot);  // within the room StoreOwned made
}

void TCsvRows::Insert(int index, const TCsvRowRecord& record) {
    const RowNumber number = StoreOwned(record);
    try {
        rows_.insert(static_cast<size_t>(std::clamp(index, 0, Count())), number);
        ++generation_;
    } catch (...) {
        FreeIfOwned(number);
        throw;
    }
}

void TCsvRows::Replace(int index, const TCsvRowRecord& record) {
    const RowNumber old = At(index);
    const RowNumber number = StoreOwned(record);
    rows_[static_cast<size_t>(index)] = number;
    FreeIfOwned(old);
}

void TCsvRows::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    const RowNumber number = rows_[static_cast<size_t>(index)];
    rows_.erase(static_cast<size_t>(index));
    FreeIfOwned(number);
    ++generation_;
}

void TCsvRows::Truncate(int count) {
    const size_t keep = static_cast<size_t>(std::max(count, 0));
    for (size_t i = keep; i < rows_.size(); ++i) FreeIfOwned(rows_[i]);
    rows_.truncate(keep);
    ++generation_;
}

void TCsvRows::DropText(std::string_view text) {
    const AdoptedText* dropped = &TextHolding(text.data());
    if (lastFound_.text == dropped) lastFound_ = FoundLine{};
    texts_.erase(std::find_if(texts_.begin(), texts_.end(),
                              [dropped](const std::unique_ptr<AdoptedText>& held) { return held.get() == dropped; }));
}

void TCsvRows::Clear() {
    for (OwnedRow* row : owned_) std::free(row);
    owned_.clear();
    freeSlots_.clear();
    rows_.clear();
    texts_.clear();
    lastFound_ = FoundLine{};
    ++generation_;
}

TCsvRows::RowNumber TCsvRows::At(int index) const {
    if (index < 0 || index >= Count()) throw ECsvDataSetError("No database record");
    return rows_[static_cast<size_t>(index)];
}

const TCsvRows::AdoptedText& TCsvRows::TextOf(RowNumber number) const {
    // Texts are few (one per file or list loaded) and in the order of their numbers.
    const auto after =
        std::upper_bound(texts_.begin(), texts_.end(), number,
                         [](RowNumber n, const std::unique_ptr<AdoptedText>& text) { return n < text->first; });
    return **(after - 1);
}

const TCsvRows::FoundLine& TCsvRows::FindLine(RowNumber number) const {
    if (lastFound_.text && lastFound_.number == number) return lastFound_;
    const AdoptedText& text = TextOf(number);
    const auto ordinal = static_cast<int32_t>(number - text.first);
    const char* const data = text.text.View().data();
    size_t position;
    int32_t current;
    if (lastFound_.text == &text && lastFound_.number < number &&
        number - lastFound_.number <= static_cast<RowNumber>(kCheckpointSpacing)) {
        // Reading in order: the line comes soon after the one found last.
        position = lastFound_.next;
        current = static_cast<int32_t>(lastFound_.number - text.first) + 1;
    } else {
        const Checkpoint& checkpoint = text.checkpoints[static_cast<size_t>(ordinal) / kCheckpointSpacing];
        position = checkpoint.offset;
        current = checkpoint.ordinal;
    }
    for (;;) {
        // The row's line lies within the text; a number that leads past it
        // would be a fault of the list, reported rather than looped on.
        if (position >= text.size) throw ECsvDataSetError("No database record");
        const size_t end = text.quotedLineBreaks
                               ? FindCsvRecordEnd(data, position, text.size, text.backslashEscapes).end
                               : rtl::FindLineBreak(data, position, text.size);
        if (ClassifyCsvLine(std::string_view(data + position, end - position)) != CsvLineKind::Special) {
            if (current == ordinal) {
                lastFound_ = FoundLine{&text, number, position, end, rtl::PastLineBreak(data, end, text.size)};
                return lastFound_;
            }
            ++current;
        }
        position = rtl::PastLineBreak(data, end, text.size);
    }
}

const TCsvRows::FoundLine* TCsvRows::FindNextLineCells(RowNumber number, uint16_t* starts, int& columnCount) const {
    // Only the line right after the one found last, where it is a line of
    // its own that no quoted line break joins to the next and whose quotes
    // no backslash escapes: else FindLine finds it, and ScanCsvCells its cells.
    const AdoptedText* const text = lastFound_.text;
    // The texts' numbers do not overlap: an ordinal this text handed out is
    // a line of this text.
    if (!text || number != lastFound_.number + 1 || text->quotedLineBreaks || text->backslashEscapes ||
        number - text->first >= text->ordinals) {
        return nullptr;
    }
    const size_t begin = lastFound_.next;
    const std::string_view buffer = text->text.View();
    if (begin >= text->size || (text->size - begin >= 2 && buffer[begin] == '>' && buffer[begin + 1] == '>')) {
        return nullptr;
    }
    CsvCellScan scan;
    size_t end = 0;
    if (!ScanCsvLineCells(buffer.data(), begin, text->size, buffer.size(), text->separator, starts, kLargestRecordCells,
                          scan, end)) {
        return nullptr;
    }
    columnCount = scan.columnCount;
    lastFound_ = FoundLine{text, number, begin, end, rtl::PastLineBreak(buffer.data(), end, text->size)};
    return &lastFound_;
}

bool TCsvRows::CopyTo(int index, TCsvRowRecord& record, CsvRowCount* counted) const {
    const RowNumber number = At(index);
    if (number & kOwnedBit) {
        const OwnedRow& row = Owned(number);
        record.RowChanged = row.changed;
        record.LineOrdinal = row.lineOrdinal;
        std::memcpy(record.RowText, row.Text(), row.length + size_t{1});
        std::memcpy(record.ColumnStarts, row.Starts(), (row.cells + size_t{1}) * sizeof(uint16_t));
        record.ColumnCount = row.columnCount;
        return false;
    }
    // A row as read: its cells are found again exactly as when it was
    // loaded, in the look that finds its line where rows are read in order.
    const FoundLine* found = FindNextLineCells(number, record.ColumnStarts, record.ColumnCount);
    const bool cellsFound = found != nullptr;
    if (!cellsFound) found = &FindLine(number);
    const std::string_view line(found->text->text.View().data() + found->begin, found->end - found->begin);
    if (!cellsFound) {
        record.ColumnCount =
            ScanCsvCells(line, found->text->separator, found->text->backslashEscapes, record.ColumnStarts,
                         kLargestRecordCells, kLargestRecordCells, ReadableFrom(*found))
                .columnCount;
    }
    record.RowChanged = 0;
    record.LineOrdinal = static_cast<int32_t>(number - found->text->first);
    std::memcpy(record.RowText, line.data(), line.size());
    record.RowText[line.size()] = '\0';
    // An adopted text ends before its first NUL, and a whole scan puts the
    // end marker after the last cell.
    if (counted) *counted = CsvRowCount{static_cast<int>(line.size()), record.ColumnCount};
    return true;
}

CsvRowView TCsvRows::CellsOf(int index, int lastCell, uint16_t* starts) const {
    const RowNumber number = At(index);
    if (number & kOwnedBit) {
        const OwnedRow& row = Owned(number);
        return CsvRowView{row.Text(), row.length, row.Starts(), row.cells, row.columnCount};
    }
    const FoundLine& found = FindLine(number);
    const std::string_view line(found.text->text.View().data() + found.begin, found.end - found.begin);
    const CsvCellScan scan = ScanCsvCells(line, found.text->separator, found.text->backslashEscapes, starts, lastCell,
                                          kLargestRecordCells, ReadableFrom(found));
    // A stored line holds no more cells than its table's limit (loading
    // refuses more), at most kLargestRecordCells,
    // so a whole scan ends with the end marker after its cells; one that
    // stopped early counts the cells up to lastCell, and the start of the
    // next, which ends the last of them, follows them in starts.
    return CsvRowView{line.data(), static_cast<int>(line.size()), starts, scan.columnCount, scan.columnCount};
}

std::string_view TCsvRows::Text(int index) const {
    const RowNumber number = At(index);
    if (number & kOwnedBit) {
        const OwnedRow& row = Owned(number);
        return std::string_view(row.Text(), row.length);
    }
    const FoundLine& found = FindLine(number);
    return std::string_view(found.text->text.View().data() + found.begin, found.end - found.begin);
}

std::string_view TCsvRows::RunOfLines(int index, int& rows) const {
    rows = 1;
    const RowNumber first = At(index);
    if (first & kOwnedBit) return Text(index);
    const AdoptedText& text = TextOf(first);
    if (text.rowsAdjoin) {
        // Consecutive numbers of this text are adjoining lines.
        const RowNumber end = text.first + text.ordinals;
        RowNumber lastNumber = first;
        for (int next = index + 1; next < Count(); ++next) {
            const RowNumber number = rows_[static_cast<size_t>(next)];
            if (number != lastNumber + 1 || number >= end) break;
            lastNumber = number;
            ++rows;
        }
        const size_t begin = FindLine(first).begin;
        return std::string_view(text.text.View().data() + begin, FindLine(lastNumber).end - begin);
    }
    const FoundLine start = FindLine(first);
    const char* const data = start.text->text.View().data();
    FoundLine last = start;
    for (int next = index + 1; next < Count(); ++next) {
        // Only a CR LF between the two lines: nothing else lies between them.
        if (last.next != last.end + 2 || data[last.end] != '\r') break;
        const RowNumber number = rows_[static_cast<size_t>(next)];
        if ((number & kOwnedBit) || &TextOf(number) != start.text) break;
        const FoundLine& found = FindLine(number);
        if (found.begin != last.next) break;
        last = found;
        ++rows;
    }
    return std::string_view(data + start.begin, last.end - start.begin);
}

bool TCsvRows::RowChanged(int index) const {
    const RowNumber number = At(index);
    return (number & kOwnedBit) && Owned(number).changed;
}

}  // namespace csvtable
