#pragma once
// Reading one line of the table format: what a line is (no row, a special
// line, too long, a row), and where each of its cells begins. Loading a file,
// loading a list, splitting a single line and checking a row before it is
// stored all go through these two functions, so they cannot disagree.
#include <cstdint>
#include <string_view>

namespace csvtable {

enum class CsvLineKind {
    Empty,    // makes no row
    Special,  // begins with ">>": handed to OnSpecialData, makes no row
    TooLong,  // kTooLongLineLength bytes or more: loading refuses it
    Data,     // one row
};

CsvLineKind ClassifyCsvLine(std::string_view line);

struct CsvCellScan {
    // Cells found: separators outside quotes plus one.
    int columnCount = 0;
    // The line ended inside a quoted part: a separator appended to it would
    // not separate.
    bool endsInsideQuotes = false;
    // More than MAXCOLUMNS cells: the scan stopped, starts is incomplete.
    bool tooManyCells = false;
};

// Finds where each cell of a line (a text without line breaks, shorter than
// 65535 bytes) begins: starts[k] is the offset of cell k, and the end marker
// follows the last cell, so starts needs MAXCOLUMNS + 1 entries. A quote
// character switches between outside and inside quotes, and a separator
// inside quotes does not separate; inside quotes a doubled quote, and with
// backslash escapes a backslash, make the byte after them ordinary.
CsvCellScan ScanCsvCells(std::string_view line, char separator, bool backslashEscapes, uint16_t* starts);

}  // namespace csvtable
