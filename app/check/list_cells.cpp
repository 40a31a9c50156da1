#include "app/check/list_cells.h"

#include "csvtable/csv_line.h"
#include "rtl/text.h"

namespace app::check {

ListCells::ListCells(const csvtable::TCsvDataSet& table)
    : separator_(table.Separator()), backslashEscapes_(table.EnquoteBackslash()) {
    csvtable::TCsvRowRecord header{};
    csvtable::SplitCsvLine(table.HeaderRow(), separator_, header, false, false);
    for (int i = 0; i < header.ColumnCount; ++i) headerNames_.push_back(csvtable::GetCsvColumnText(header, i));
}

void ListCells::ReadCurrentRow(csvtable::TCsvDataSet& table) {
    row_ = csvtable::TCsvRowRecord{};
    csvtable::SplitCsvLine(table.CurrentRowText(), separator_, row_, true, backslashEscapes_);
}

int ListCells::PhysicalIndex(const std::string& columnName) const {
    for (int i = HeaderCellCount() - 1; i >= 0; --i) {
        if (rtl::SameTextAscii(headerNames_[static_cast<size_t>(i)], columnName)) return i;
    }
    return -1;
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
