#pragma once
// Cell access on row records: splitting a line into cells, reading a cell's
// text, replacing a cell's text, marking a cell as changed.
#include <cstring>
#include <string>
#include <string_view>

#include "csvtable/csv_row_record.h"
#include "rtl/byte_search.h"

namespace csvtable {

// Splits text at the separator into the record's start positions, column
// count and row text. With quote handling a quote character switches between
// outside and inside quotes and a separator inside does not separate; inside
// quotes a doubled quote, and with backslash escapes a backslash, make the
// byte after them ordinary. Raises rtl::ERangeError for more cells than the
// limits allow or a text reaching their TextCapacity.
void SplitCsvLine(std::string_view text, char separator, TCsvRowRecord& record, bool quoteHandling,
                  bool backslashEscapes, const CsvLimits& limits = {});
// SplitCsvLine without copying the text: fills the start positions (as many
// as the limits allow cells, and one more) and returns the column count.
int SplitCsvPositions(std::string_view text, char separator, uint16_t* starts, bool quoteHandling,
                      bool backslashEscapes, const CsvLimits& limits = {});

// The text of a cell trimmed of spaces and tabs, as a view into the row;
// "<ERROR>" for an index outside 0 to kLargestRecordCells, empty for a cell
// the row does not have.
std::string_view CsvColumnTextView(const CsvRowView& row, int index);
// The same cell as it stands in the line, with the blanks around it that
// reading trims: empty for an index outside the row. Inline: a walk reads
// every cell through it, from a row whose cells were counted once
// (cellCount and textLength known), which needs no search.
inline std::string_view CsvColumnRawTextView(const CsvRowView& row, int index) {
    if (row.cellCount >= 0 && row.textLength >= 0) return CountedCellView(row, index);
    if (index < 0 || index > kLargestRecordCells) return {};
    if (index >= row.columnCount) return {};
    if (row.cellCount >= 0
            ? index >= row.cellCount
            : rtl::FindWord16(row.starts, static_cast<size_t>(index) + 1, kEndMarker) <= static_cast<size_t>(index)) {
        return {};  // the row ends before this cell
    }
    const uint16_t startEntry = row.starts[index];
    if (startEntry == kEndMarker) return {};
    const int start = startEntry & kPositionMask;
    const uint16_t next = index + 1 <= kLargestRecordCells ? row.starts[index + 1] : kEndMarker;
    if (start > kLargestRecordLength + 1) return {};
    int end;
    if (next != kEndMarker) {
        end = (next & kPositionMask) - 1;
    } else if (row.textLength >= 0) {
        end = row.textLength;
    } else {
        // Only the last cell needs the length of the text, which ends at
        // its first NUL byte.
        end = start + static_cast<int>(std::strlen(row.text + start));
    }
    if (end > kLargestRecordLength + 1 || end < start) return {};
    return std::string_view(row.text + start, static_cast<size_t>(end - start));
}
std::string GetCsvColumnText(const CsvRowView& row, int index);
inline std::string GetCsvColumnText(const TCsvRowRecord& record, int index) {
    return GetCsvColumnText(ViewOf(record), index);
}

// Replaces a cell's text (put in unchanged, never quoted) and shifts the later
// positions, keeping their changed bits. A cell beyond the row's last cell is
// first made by appending separators. A write that would make the row too
// long to load again with the limits (their TooLongLength or more) is
// refused with ECsvDataSetError and leaves the row as it was. Indexes
// outside 0 to the limits' cells - 1 change nothing.
void SetCsvColumnText(TCsvRowRecord& record, int index, std::string_view text, char separator,
                      const CsvLimits& limits = {});

// Whether the text ends inside a quoted part (quote handling on): a separator
// appended to it would not separate.
bool CsvLineEndsInsideQuotes(std::string_view text, bool backslashEscapes);

// Sets the row-changed flag and the cell's changed bit (indexes 0 to
// kLargestRecordCells - 1).
void MarkCsvColumnChanged(TCsvRowRecord& record, int index);

// "CSV string is too long: <first 40 bytes>..."
[[noreturn]] void RaiseLineTooLong(std::string_view line);
// The range error of a line with more cells than the limit allows (the
// MAXCOLUMNS error, naming the limit).
[[noreturn]] void RaiseTooManyColumns(int recordCells = MAXCOLUMNS);

}  // namespace csvtable
