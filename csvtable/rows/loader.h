#pragma once
// The one way rows come in, from a file's text or a list's lines: every line
// after the header line (when there is one) makes a row, goes to the special
// line handler (">>"), or makes nothing (empty). Rows keep pointing into the
// text, which the row list keeps.
#include <functional>
#include <string>
#include <string_view>

#include "csvtable/columns/cell_validation.h"
#include "csvtable/csv_table_settings.h"
#include "csvtable/file/error_place.h"
#include "csvtable/rows/list.h"
#include "rtl/text_buffer.h"

namespace csvtable {

// Gets each special line with its place among the lines (the header line is
// line 0).
using SpecialLineHandler = std::function<void(int index, const std::string& line)>;

// Loads the rows of a text (it ends at its first NUL byte) after those the
// list holds, split with the settings' separator and escape mode. Raises
// "CSV string is too long" and the MAXCOLUMNS error for a line loading
// refuses, naming its place as read from source (file/error_place.h); a text
// that fails adds no row. The handler's own errors pass as they are. With a
// validator every data line is checked by it as well.
void LoadRowsFromText(rtl::TextBuffer text, const CsvTableSettings& settings, TCsvRows& rows,
                      const SpecialLineHandler& onSpecialLine, CsvTextSource source = CsvTextSource::File,
                      const CsvCellValidator* validator = nullptr);

}  // namespace csvtable
