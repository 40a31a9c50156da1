#pragma once
// One row as the framework's record buffers hold it: a fixed-size record whose
// cell positions are found once, when the line is split, so that reading a
// value never parses the line again. A record buffer is a row record followed
// by the framework's calculated-field area.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "csvtable/csv_limits.h"
#include "db/dataset.h"

namespace csvtable {

//
// A record declared as a variable holds the largest row any table may
// have; a table's record buffers hold only as much of RowText, the last
// member, as its limits allow (RowRecordBytes), and are copied as far as
// their text goes (CopyRowRecord), never whole.
struct TCsvRowRecord {
    // Set when a value of the row was written or the row was posted.
    uint8_t RowChanged;
    db::TBookmarkFlag BookmarkFlag;
    // Set while OnGetFieldData runs for this buffer.
    uint8_t GetDataGuard;
    // Cells found in the line; a new row starts at 0 and grows as cells are written.
    int32_t ColumnCount;
    // Ordinal of the line among the lines loaded (-1 for rows made by editing).
    int32_t LineOrdinal;
    // Index of the row in the row list when fetched; the record's bookmark.
    int32_t RecordIndex;
    // Offset of each cell in RowText; top bit: the cell changed; kEndMarker after the last cell.
    uint16_t ColumnStarts[kLargestRecordCells + 1];
    // The line as read or as changed by writes, NUL-terminated.
    char RowText[kLargestRecordLength + 2];
};

// The bytes of a record buffer of a table with these limits, before its
// calculated-field area.
inline size_t RowRecordBytes(const CsvLimits& limits) {
    return offsetof(TCsvRowRecord, RowText) + static_cast<size_t>(limits.TextCapacity());
}
// Copies a record as far as its text goes.
inline void CopyRowRecord(TCsvRowRecord& to, const TCsvRowRecord& from) {
    std::memcpy(&to, &from, offsetof(TCsvRowRecord, RowText) + std::strlen(from.RowText) + 1);
}

inline TCsvRowRecord& RowRecordOf(db::TRecordBuffer buffer) { return *reinterpret_cast<TCsvRowRecord*>(buffer); }

// A record's text length and the count of start positions before its end
// marker, where they are known without a look.
struct CsvRowCount {
    int textLength;
    int cellCount;
};

// The cells of a row wherever it is kept: a record buffer or the row store.
struct CsvRowView {
    const char* text;
    // -1: the text is NUL-terminated and measured only when needed.
    int textLength;
    const uint16_t* starts;
    // Number of start positions before the end marker; -1: not counted, a
    // read of a cell looks for the end marker only as far as that cell.
    int cellCount;
    int columnCount;
};

// A cell as it stands in the line (CsvColumnRawTextView) of a row whose
// cells were counted and whose text was measured (cellCount and textLength
// known), with the fewest looks: a cell ends before the start that follows
// it, or with the text when the end marker follows; empty for a cell the row
// does not have. After a scan that stopped early the start of the next cell
// follows the last one counted.
inline std::string_view CountedCellView(const CsvRowView& row, int index) {
    const int cells = row.cellCount < row.columnCount ? row.cellCount : row.columnCount;
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(cells)) return {};
    const int start = row.starts[index] & kPositionMask;
    const uint16_t next = index < kLargestRecordCells ? row.starts[index + 1] : kEndMarker;
    const int end = next != kEndMarker ? (next & kPositionMask) - 1 : row.textLength;
    if (end < start || end > kLargestRecordLength + 1) return {};
    return std::string_view(row.text + start, static_cast<size_t>(end - start));
}

// Whether a cell as it stands in the line is its value as it lies: not
// empty, no quote to drop, no blank at either end for reading to trim (the
// blanks of rtl/text.h, a header the installed engine does not carry).
inline bool IsPlainCell(std::string_view raw) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !raw.empty() && raw.front() != kQuoteChar && !blank(raw.front()) && !blank(raw.back());
}

// Converts a plain value text into a typed field's data form with nothing
// but the text, as the column's codec would; false where it does not, which
// the codec's full way then tells apart (no value, or a form it reads too).
using CsvPlainConversion = bool (*)(std::string_view valueText, void* destination);

// Number of start positions in front of the end marker (MAXCOLUMNS + 1 when
// there is none), looked for eight positions at a time.
int CellCountOf(const TCsvRowRecord& record);

// A record's cells, for reading: a read of one cell is every read of a field,
// which would otherwise count all of them each time.
inline CsvRowView ViewOf(const TCsvRowRecord& record) {
    return CsvRowView{record.RowText, -1, record.ColumnStarts, -1, record.ColumnCount};
}

}  // namespace csvtable
