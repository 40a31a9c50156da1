#pragma once
// Where the closer's values come from in the file: the cells of one row as
// they stand in the line, for the checks that compare what the file says
// with what the closer reads (blanks trimmed, cells nobody reads). Values
// themselves are always read through the table's fields, never here.
#include <string>

#include "csvtable/csv_dataset.h"

namespace app::check {

class ListCells {
public:
    // A column's cell is the one the table matched it to (the last header
    // cell of its name, ASCII letter case ignored; a column the header
    // lacked is appended to HeaderRow, and every row is widened by a cell
    // for it). fileHeader: the header line as the file holds it, from which
    // the counts below leave those columns out. The table outlives the cells.
    ListCells(const csvtable::TCsvDataSet& table, const std::string& fileHeader);

    // Splits the current row's line as the table split it.
    void ReadCurrentRow(csvtable::TCsvDataSet& table);

    // The cell of the column in the current row as it stands in the line,
    // blanks included; empty when the row has no such cell.
    std::string RawCell(const std::string& columnName) const;
    // The same cell with spaces and tabs trimmed, as the table reads it.
    std::string TrimmedCell(const std::string& columnName) const;
    // How many cells the current row has in the file, and how many columns
    // the file's header names.
    int RowCellCount() const { return row_.ColumnCount - lackedColumns_; }
    int HeaderCellCount() const { return headerCellCount_ - lackedColumns_; }

private:
    int PhysicalIndex(const std::string& columnName) const;

    const csvtable::TCsvDataSet& table_;
    int headerCellCount_ = 0;
    int lackedColumns_ = 0;  // appended by the table to the header and every row
    csvtable::TCsvRowRecord row_{};
    char separator_;
    bool backslashEscapes_;
};

}  // namespace app::check
