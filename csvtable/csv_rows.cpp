#include "csvtable/csv_rows.h"

#include <cstdlib>

#include "csvtable/csv_errors.h"

namespace csvtable {

namespace {
constexpr size_t kStartChunkEntries = 1 << 16;
}

TCsvRows::~TCsvRows() { Clear(); }

std::string_view TCsvRows::AdoptText(std::string&& text) {
    texts_.push_back(std::make_unique<std::string>(std::move(text)));
    return *texts_.back();
}

uint16_t* TCsvRows::AllocateStarts(size_t count) {
    if (startChunks_.empty() || startChunkUsed_ + count > startChunkSize_) {
        startChunkSize_ = std::max(kStartChunkEntries, count);
        startChunks_.push_back(std::make_unique<uint16_t[]>(startChunkSize_));
        startChunkUsed_ = 0;
    }
    uint16_t* starts = startChunks_.back().get() + startChunkUsed_;
    startChunkUsed_ += count;
    return starts;
}

void TCsvRows::AppendFromText(const TCsvRowRecord& record, std::string_view textInAdopted) {
    const int cells = CellCountOf(record);
    uint16_t* starts = AllocateStarts(static_cast<size_t>(cells) + 1);
    std::memcpy(starts, record.ColumnStarts, (static_cast<size_t>(cells) + 1) * sizeof(uint16_t));
    rows_.push_back(Row{textInAdopted.data(), starts, static_cast<uint16_t>(textInAdopted.size()),
                        static_cast<uint8_t>(cells), static_cast<uint8_t>(record.ColumnCount),
                        static_cast<uint8_t>(record.RowChanged ? kChanged : 0), record.LineOrdinal});
}

TCsvRows::Row TCsvRows::MakeOwnedRow(const TCsvRowRecord& record) const {
    const int cells = std::min(CellCountOf(record), MAXCOLUMNS);
    const size_t length = std::strlen(record.RowText);
    const size_t startsBytes = (static_cast<size_t>(cells) + 1) * sizeof(uint16_t);
    // One block: the positions, then the text.
    auto* block = static_cast<char*>(std::malloc(startsBytes + length + 1));
    if (!block) throw std::bad_alloc();
    std::memcpy(block, record.ColumnStarts, startsBytes);
    reinterpret_cast<uint16_t*>(block)[cells] = EndMarker;
    std::memcpy(block + startsBytes, record.RowText, length + 1);
    const int columnCount = std::clamp(record.ColumnCount, 0, MAXCOLUMNS + 1);
    return Row{block + startsBytes,
               reinterpret_cast<const uint16_t*>(block),
               static_cast<uint16_t>(length),
               static_cast<uint8_t>(cells),
               static_cast<uint8_t>(columnCount),
               static_cast<uint8_t>(kOwnsBlock | (record.RowChanged ? kChanged : 0)),
               record.LineOrdinal};
}

void TCsvRows::FreeRow(Row& row) {
    if (row.flags & kOwnsBlock) std::free(const_cast<uint16_t*>(row.starts));
    row.flags = 0;
}

void TCsvRows::Insert(int index, const TCsvRowRecord& record) {
    Row row = MakeOwnedRow(record);
    try {
        rows_.insert(rows_.begin() + std::clamp(index, 0, Count()), row);
    } catch (...) {
        FreeRow(row);
        throw;
    }
}

void TCsvRows::Replace(int index, const TCsvRowRecord& record) {
    At(index);
    Row row = MakeOwnedRow(record);
    FreeRow(rows_[static_cast<size_t>(index)]);
    rows_[static_cast<size_t>(index)] = row;
}

void TCsvRows::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    FreeRow(rows_[static_cast<size_t>(index)]);
    rows_.erase(rows_.begin() + index);
}

void TCsvRows::Truncate(int count) {
    while (Count() > std::max(count, 0)) {
        FreeRow(rows_.back());
        rows_.pop_back();
    }
}

void TCsvRows::Clear() {
    for (Row& row : rows_) FreeRow(row);
    rows_.clear();
    rows_.shrink_to_fit();
    texts_.clear();
    startChunks_.clear();
    startChunkUsed_ = startChunkSize_ = 0;
}

const TCsvRows::Row& TCsvRows::At(int index) const {
    if (index < 0 || index >= Count()) throw ECsvDataSetError("No database record");
    return rows_[static_cast<size_t>(index)];
}

void TCsvRows::CopyTo(int index, TCsvRowRecord& record) const {
    const Row& row = At(index);
    record.RowChanged = (row.flags & kChanged) ? 1 : 0;
    record.ColumnCount = row.columnCount;
    record.LineOrdinal = row.lineOrdinal;
    std::memcpy(record.ColumnStarts, row.starts, (static_cast<size_t>(row.cells) + 1) * sizeof(uint16_t));
    std::memcpy(record.RowText, row.text, row.length);
    record.RowText[row.length] = '\0';
}

TCsvRowView TCsvRows::View(int index) const {
    const Row& row = At(index);
    return TCsvRowView{row.text, row.length, row.starts, row.cells, row.columnCount};
}

std::string_view TCsvRows::Text(int index) const {
    const Row& row = At(index);
    return std::string_view(row.text, row.length);
}

bool TCsvRows::RowChanged(int index) const { return (At(index).flags & kChanged) != 0; }

}  // namespace csvtable
