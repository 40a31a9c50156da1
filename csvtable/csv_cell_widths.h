#pragma once
// How long the cells of a file's text are, column by column: what sizes a
// text column that the header defines, so that no cell of the file is cut.
#include <string_view>
#include <vector>

#include "csvtable/csv_table_settings.h"

namespace csvtable {

// The length (in bytes, blanks around it trimmed, quotes included) of the
// longest cell at each cell index among the data records of the text: the
// records after the header (with HasHeaderRow), special and empty lines left
// out, split as the settings split them. Records the loader refuses (too
// long, too many cells) count as far as they are read: loading raises for
// them anyway. The text ends where the view ends.
std::vector<int> LongestCells(std::string_view text, const CsvTableSettings& settings);

// The size of a text column that the header defines: the Part's 80 bytes, or
// the longest cell in it when that is longer, up to the largest size a text
// field may have.
int HeaderColumnSize(const std::vector<int>& longest, int cellIndex);

}  // namespace csvtable
