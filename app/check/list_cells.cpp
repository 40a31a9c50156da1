// A row's cells as they stand in the line, found where the table found them.
#include "app/check/list_cells.h"

#include "csvtable/format/record_cells.h"

namespace app::check {

ListCells::ListCells(const csvtable::TCsvDataSet& table, const std::string& fileHeader)
    : table_(table), separator_(table.Separator()), backslashEscapes_(table.EnquoteBackslash()) {
    csvtable::TCsvRowRecord header{};
    csvtable::SplitCsvLine(table.HeaderRow(), separator_, header, false, false);
    headerCellCount_ = header.ColumnCount;
    csvtable::TCsvRowRecord inFile{};
    csvtable::SplitCsvLine(fileHeader, separator_, inFile, false, false);
    if (inFile.ColumnCount < headerCellCount_) lackedColumns_ = headerCellCount_ - inFile.ColumnCount;
}

void ListCells::ReadCurrentRow(csvtable::TCsvDataSet& table) {
    // Starts from an empty record so that no cell of the previous row stays behind.
    row_ = csvtable::TCsvRowRecord{};
    csvtable::SplitCsvLine(table.CurrentRowText(), separator_, row_, true, backslashEscapes_);
}

int ListCells::PhysicalIndex(const std::string& columnName) const {
    const csvtable::TCsvColumnRecord* column = table_.Columns().FindColumnByName(columnName);
    return column ? column->PhysicalIndex : -1;
}

std::string ListCells::RawCell(const std::string& columnName) const {
    const int index = PhysicalIndex(columnName);
    return index < 0 ? std::string() : std::string(csvtable::CsvColumnRawTextView(csvtable::ViewOf(row_), index));
}

std::string ListCells::TrimmedCell(const std::string& columnName) const {
    const int index = PhysicalIndex(columnName);
    return index < 0 ? std::string() : csvtable::GetCsvColumnText(row_, index);
}

}  // namespace app::check
