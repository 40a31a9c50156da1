/*
 * Keeps the rows as small entries that point at their text, which lies either in an adopted file
 * text or in a heap block the row owns. Loading adopts a text first and then appends lines that
 * point into it; inserting or replacing a row builds an owned block from a record. The flags of an
 * entry tell the two apart, and both freeing and copying out depend on them. Adopted texts must
 * outlive the rows pointing into them, and owned blocks are released by hand, since an entry has
 * no destructor.
 */
#include "csvtable/csv_rows.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "csvtable/csv_cell_scanner.h"
#include "csvtable/csv_errors.h"
#include "csvtable/csv_line.h"

namespace csvtable {

namespace {

// An owned row's block: the number of cells, then the start positions up to
// and including the end marker, then the text.
constexpr size_t kHeaderBytes = sizeof(uint16_t);

// Expects the address of the cell count, not of the row's text: the positions end right where the
// count begins. For 3 cells it steps back 4 positions, the end marker being the fourth.
const uint16_t* OwnedStarts(const char* text, int cells) {
    return reinterpret_cast<const uint16_t*>(text) - (cells + 1);
}

// Valid only for a row with kOwnsBlock; in front of an adopted line lie other bytes of the file.
int OwnedCells(const char* text) {
    uint16_t cells = 0;
    std::memcpy(&cells, text - kHeaderBytes, sizeof cells);
    return cells;
}

}  // namespace

TCsvRows::~TCsvRows() { Clear(); }

// Each text sits in its own heap object, so the returned view and the rows' pointers stay good
// when texts_ grows.
std::string_view TCsvRows::AdoptText(rtl::TextBuffer&& text, char separator, bool backslashEscapes) {
    texts_.push_back(std::make_unique<AdoptedText>(AdoptedText{std::move(text), separator, backslashEscapes}));
    return texts_.back()->text.View();
}

void TCsvRows::AppendFromText(std::string_view line, int lineOrdinal) {
    // The length is kept in 16 bits, so the caller must have turned away longer lines. Flags of 0
    // mean unchanged and not owned; the column count stays 0 because CopyTo scans the line again.
    rows_.push_back(Row{line.data(), lineOrdinal, static_cast<uint16_t>(line.size()), 0, 0});
}

// Finds the adopted text an address lies in, to learn how its lines were split. std::less orders
// pointers into unrelated buffers, which a plain < does not guarantee. The end address counts as
// inside, so an empty line at the very end is found.
const TCsvRows::AdoptedText& TCsvRows::TextHolding(const char* line) const {
    const std::less<const char*> before;
    for (const auto& adopted : texts_) {
        const std::string_view text = adopted->text.View();
        if (!before(line, text.data()) && !before(text.data() + text.size(), line)) return *adopted;
    }
    throw ECsvDataSetError("No database record");
}

// Builds a block that the caller must store or pass to FreeRow. With 3 cells and the text "a,b,c"
// it takes 8 bytes of positions, 2 for the count and 6 for the text, which starts at offset 10.
TCsvRows::Row TCsvRows::MakeOwnedRow(const TCsvRowRecord& record) const {
    const int cells = std::min(CellCountOf(record), MAXCOLUMNS);
    const size_t length = std::strlen(record.RowText);
    const size_t startsBytes = (static_cast<size_t>(cells) + 1) * sizeof(uint16_t);
    // The block: positions, then the cell count, then the text, so that both
    // are found from the text's address.
    auto* block = static_cast<char*>(std::malloc(startsBytes + kHeaderBytes + length + 1));
    if (!block) throw std::bad_alloc();
    std::memcpy(block, record.ColumnStarts, startsBytes);
    // Written separately because the copied positions may have been cut at MAXCOLUMNS, before the
    // record's own marker.
    reinterpret_cast<uint16_t*>(block)[cells] = kEndMarker;
    const auto cellCount = static_cast<uint16_t>(cells);
    std::memcpy(block + startsBytes, &cellCount, sizeof cellCount);
    char* text = block + startsBytes + kHeaderBytes;
    std::memcpy(text, record.RowText, length + 1);
    const int columnCount = std::clamp(record.ColumnCount, 0, MAXCOLUMNS + 1);
    return Row{text, record.LineOrdinal, static_cast<uint16_t>(length), static_cast<uint8_t>(columnCount),
               static_cast<uint8_t>(kOwnsBlock | (record.RowChanged ? kChanged : 0))};
}

// Steps back from the text to the start of the block, the address malloc gave. Clearing the flags
// makes a second call harmless.
void TCsvRows::FreeRow(Row& row) {
    if (row.flags & kOwnsBlock) {
        const int cells = OwnedCells(row.text);
        std::free(const_cast<char*>(row.text) - kHeaderBytes - (static_cast<size_t>(cells) + 1) * sizeof(uint16_t));
    }
    row.flags = 0;
}

// An index outside the list is clamped to its nearest end instead of raising.
void TCsvRows::Insert(int index, const TCsvRowRecord& record) {
    Row row = MakeOwnedRow(record);
    try {
        rows_.insert(static_cast<size_t>(std::clamp(index, 0, Count())), row);
    } catch (...) {
        // The list did not take the entry, so nothing else would free its block.
        FreeRow(row);
        throw;
    }
}

void TCsvRows::Replace(int index, const TCsvRowRecord& record) {
    // Called only for its range check, before anything is allocated. The new block is then made
    // before the old one is freed, so a failed allocation leaves the stored row intact.
    At(index);
    Row row = MakeOwnedRow(record);
    FreeRow(rows_[static_cast<size_t>(index)]);
    rows_[static_cast<size_t>(index)] = row;
}

// Unlike Replace, ignores an index outside the list.
void TCsvRows::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    FreeRow(rows_[static_cast<size_t>(index)]);
    rows_.erase(static_cast<size_t>(index));
}

void TCsvRows::Truncate(int count) {
    while (Count() > std::max(count, 0)) {
        FreeRow(rows_.back());
        rows_.pop_back();
    }
}

void TCsvRows::DropLastText() {
    if (!texts_.empty()) texts_.pop_back();
}

void TCsvRows::Clear() {
    for (size_t i = 0; i < rows_.size(); ++i) FreeRow(rows_[i]);
    rows_.clear();
    texts_.clear();
}

const TCsvRows::Row& TCsvRows::At(int index) const {
    if (index < 0 || index >= Count()) throw ECsvDataSetError("No database record");
    return rows_[static_cast<size_t>(index)];
}

// Fills the changed mark, ordinal, text, positions and column count; the bookmark fields and
// GetDataGuard keep what the caller had in them.
void TCsvRows::CopyTo(int index, TCsvRowRecord& record) const {
    const Row& row = At(index);
    record.RowChanged = (row.flags & kChanged) ? 1 : 0;
    record.LineOrdinal = row.lineOrdinal;
    std::memcpy(record.RowText, row.text, row.length);
    record.RowText[row.length] = '\0';
    if (row.flags & kOwnsBlock) {
        const int cells = OwnedCells(row.text);
        // The copied positions include the end marker and the changed bits of the cells, which a
        // new scan of the text could not restore.
        std::memcpy(record.ColumnStarts, OwnedStarts(row.text - kHeaderBytes, cells),
                    (static_cast<size_t>(cells) + 1) * sizeof(uint16_t));
        record.ColumnCount = row.columnCount;
        return;
    }
    // A row as read: its cells are found again exactly as when it was loaded.
    const AdoptedText& adopted = TextHolding(row.text);
    record.ColumnCount = ScanCsvCells(std::string_view(row.text, row.length), adopted.separator,
                                      adopted.backslashEscapes, record.ColumnStarts)
                             .columnCount;
}

std::string_view TCsvRows::Text(int index) const {
    const Row& row = At(index);
    return std::string_view(row.text, row.length);
}

bool TCsvRows::RowChanged(int index) const { return (At(index).flags & kChanged) != 0; }

}  // namespace csvtable
