#include "app/check/list_cells.h"

#include <algorithm>
#include <cstring>

#include "csvtable/csv_line.h"
#include "rtl/text.h"

namespace app::check {

namespace {

// A start position without its column-changed bit.

}  // namespace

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
    if (index < 0 || index >= row_.ColumnCount || index >= csvtable::MAXCOLUMNS) return {};
    const uint16_t start = row_.ColumnStarts[index];
    if (start == csvtable::kEndMarker) return {};
    const uint16_t next = row_.ColumnStarts[index + 1];
    const size_t textLength = strnlen(row_.RowText, sizeof row_.RowText);
    const size_t from = std::min<size_t>(start & csvtable::kPositionMask, textLength);
    // A cell ends before the separator in front of the next one; the last
    // runs to the end of the line.
    const size_t to =
        next == csvtable::kEndMarker ? textLength : std::min<size_t>((next & csvtable::kPositionMask) - 1u, textLength);
    return to > from ? std::string(row_.RowText + from, to - from) : std::string();
}

std::string ListCells::TrimmedCell(const std::string& columnName) const {
    const int index = PhysicalIndex(columnName);
    return index < 0 ? std::string() : csvtable::GetCsvColumnText(row_, index);
}

}  // namespace app::check
