#pragma once
// The cells of the record that a walk reads, counted once per row: every
// field read of the row takes its cell from the record's start positions
// with the count of its cells and the length of its text already known,
// instead of looking for the end marker and measuring the last cell again.
#include <cstdint>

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

    // The record's cells as the fetch that filled it counted them.
    void Take(const TCsvRowRecord& record, CsvRowCount count, uint64_t epoch) {
        view_ = CsvRowView{record.RowText, count.textLength, record.ColumnStarts, count.cellCount, record.ColumnCount};
        record_ = &record;
        epoch_ = epoch;
    }

private:
    void Count(const TCsvRowRecord& record, uint64_t epoch);

    const TCsvRowRecord* record_ = nullptr;
    uint64_t epoch_ = 0;
    CsvRowView view_{};
};

}  // namespace csvtable
