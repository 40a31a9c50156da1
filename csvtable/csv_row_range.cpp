// Walking a table's rows with a range-for: the cursor moves with the loop.
#include "csvtable/csv_row_range.h"

#include "csvtable/csv_custom_dataset.h"

namespace csvtable {

CsvRowIterator::CsvRowIterator(TCustomCsvDataSet& table) {
    table.MoveFirst();
    atEnd_ = table.AtEnd();
    if (!atEnd_) row_ = CsvRow(table);
}

CsvRowIterator& CsvRowIterator::operator++() {
    // A row found current at the table's present state still is.
    if (!row_.CurrentAsChecked()) row_.CheckCurrent();
    TCustomCsvDataSet& table = *row_.table_;
    table.MoveNext();
    atEnd_ = table.AtEnd();
    // The rows' generation stays the one the loop began with: a handler of
    // the move that changed the rows is found out at the next read.
    if (!atEnd_) row_.row_ = table.RowNumber();
    return *this;
}

}  // namespace csvtable
