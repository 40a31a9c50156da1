#pragma once
// Writing a cell of a row so that the row reads back the same: the write is
// made on a copy and kept only when the row, written as its line and loaded
// again with the same settings, gives the same cells and this one as the
// value written.
#include <string_view>

#include "csvtable/columns/layout.h"
#include "csvtable/columns/value_codec.h"
#include "csvtable/csv_row_record.h"
#include "csvtable/csv_table_settings.h"

namespace csvtable {

// Puts cellText into cell physical of the row, which must then read back
// (through codec; null: as it stands) as valueText; else raises and leaves the row as it was. A
// cell beyond the end of a row that ends inside an open quote: the last cell
// is first written again quoted (same value) when a text column reads it,
// else the write is refused. With ValidateCellValues a value text its column's
// type does not read (a text date not after 1899-12-31) is refused too.
void WriteCheckedCell(TCsvRowRecord& record, int physical, std::string_view cellText, std::string_view valueText,
                      const CsvValueCodec* codec, const CsvColumnLayout& layout, const CsvTableSettings& settings);

// Raises when the row would not load again as the same cells.
void CheckRowReadsBack(const TCsvRowRecord& record, const CsvTableSettings& settings);

}  // namespace csvtable
