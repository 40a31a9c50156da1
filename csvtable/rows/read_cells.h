#pragma once
// The cells of the record that a walk reads, counted once per row: every
// field read of the row takes its cell from the record's start positions
// with the count of its cells and the length of its text already known,
// instead of looking for the end marker and measuring the last cell again.
#include <cstdint>
#include <string_view>

#include "csvtable/csv_row_record.h"

namespace csvtable {

class CsvReadCells {
public:
    // The record's cells. They are counted again when another record is
    // asked for or the epoch has changed since: the table changes it
    // whenever a record's text may have changed (a fetch, a write).
    const CsvRowView& Of(const TCsvRowRecord& record, uint64_t epoch) {
        if (&record != record_ || epoch != epoch_) Count(record, epoch);
        return view_;
    }

    // The cell at index of cells that Of counted, as it stands in the line
    // (CsvColumnRawTextView of the same view, without its searches): empty
    // for a cell the row does not have.
    static std::string_view Cell(const CsvRowView& cells, int index) {
        if (index < 0 || index >= cells.columnCount || index >= cells.cellCount || index > kLargestRecordCells) {
            return {};
        }
        const uint16_t startEntry = cells.starts[index];
        if (startEntry == kEndMarker) return {};
        const int start = startEntry & kPositionMask;
        const uint16_t next = index + 1 <= kLargestRecordCells ? cells.starts[index + 1] : kEndMarker;
        const int end = next != kEndMarker ? (next & kPositionMask) - 1 : cells.textLength;
        if (start > kLargestRecordLength + 1 || end > kLargestRecordLength + 1 || end < start) return {};
        return std::string_view(cells.text + start, static_cast<size_t>(end - start));
    }

private:
    void Count(const TCsvRowRecord& record, uint64_t epoch);

    const TCsvRowRecord* record_ = nullptr;
    uint64_t epoch_ = 0;
    CsvRowView view_{};
};

}  // namespace csvtable
