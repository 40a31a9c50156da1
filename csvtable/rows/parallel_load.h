#pragma once
// Loading the rows of a large text on the machine's cores: the text is cut
// into parts at line breaks, each part's lines are counted and then judged
// on a thread of its own (a row, an empty line, or a line that only the
// loader's line-by-line way may take), and the rows are appended part after
// part, the same rows, numbers and checkpoints as the line-by-line way gives.
#include <cstddef>
#include <string_view>

#include "csvtable/columns/cell_validation.h"
#include "csvtable/csv_table_settings.h"
#include "csvtable/rows/list.h"

namespace csvtable {

// Appends the rows of the lines of text (an adopted text's view) from the
// line beginning at from on, their ordinals from 0. False, with nothing
// appended, where the loader must take the lines one by one: records that
// quoted line breaks may join, a line it refuses or hands to a handler (too
// long, too many cells, a cell the validator refuses, a special line), a
// text too small to pay for threads, a machine of one core, threads the
// system does not give.
bool LoadLinesInParallel(std::string_view text, size_t from, const CsvTableSettings& settings, TCsvRows& rows,
                         const CsvCellValidator* validator);

}  // namespace csvtable
