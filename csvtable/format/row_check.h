#pragma once
// Rows as lines of the file: the line a row is written as, and whether that
// line loads again as the same cells. Every row is checked before it is
// stored, so that what the table writes it reads back the same.
#include <string>
#include <string_view>

#include "csvtable/csv_row_record.h"
#include "csvtable/csv_table_settings.h"

namespace csvtable {

// The line a row's text is written as. A text that would load as no row (an
// empty line) or as a special line (">>" in front) gets a blank in front, or a
// tab when the blank separates cells: reading trims it from the first cell,
// so every cell reads as before.
std::string WrittenRowLine(std::string_view rowText, char separator);
// What WrittenRowLine puts in front of the row's text: nothing, a blank or a
// tab.
std::string_view WrittenRowPadding(std::string_view rowText, char separator);

// Whether the row, written as its line and loaded with the same settings
// (separator, escape mode, quoted line breaks), gives the cells the record
// holds (the same start positions). Raises what loading would raise:
// ECsvDataSetError "CSV string is too long" for a line longer than the
// limits allow, rtl::ERangeError for more cells than they allow. False for a
// row that would split otherwise, that holds a line break (with
// QuotedLineBreaks: outside quotes), or that with QuotedLineBreaks leaves a
// quote open, which would take the next line into its cell.
bool RowReadsBack(const TCsvRowRecord& record, const CsvTableSettings& settings);

}  // namespace csvtable
