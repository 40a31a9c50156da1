#pragma once
// Reading one line of the table format: what a line is (no row, a special
// line, too long, a row), where each of its cells begins, and (with
// QuotedLineBreaks) where a record that a quoted line break carries past its
// first line ends. Loading a file, loading a list, finding a row again,
// splitting a single line and checking a row before it is stored all go
// through these functions, so they cannot disagree.
#include <cstdint>
#include <string_view>

#include "csvtable/csv_limits.h"

namespace csvtable {

enum class CsvLineKind {
    Empty,    // makes no row
    Special,  // begins with ">>": handed to OnSpecialData, makes no row
    TooLong,  // longer than the limits' record length: loading refuses it
    Data,     // one row
};

// Of a line, or of a record (a line that quoted line breaks joined to the
// lines after it: it is never special, which a record that begins with ">>"
// is not allowed to become).
CsvLineKind ClassifyCsvLine(std::string_view line, const CsvLimits& limits = {});

struct CsvCellScan {
    // Cells found: separators outside quotes plus one.
    int columnCount = 0;
    // The line ended inside a quoted part: a separator appended to it would
    // not separate.
    bool endsInsideQuotes = false;
    // More than maxCells cells: the scan stopped, starts is incomplete.
    bool tooManyCells = false;
    // The scan stopped where the cell after the last one asked for begins
    // (lastCell below): columnCount counts the cells up to that one, the
    // start of the next follows them in starts, and nothing after it is
    // known (no end marker, no quote state).
    bool stoppedEarly = false;
};

// Finds where each cell of a line (a text without line breaks, shorter than
// kLargestRecordLength bytes) begins: starts[k] is the offset of cell k, and
// the end marker follows the last cell, so starts needs maxCells + 1
// entries. A quote
// character switches between outside and inside quotes, and a separator
// inside quotes does not separate; inside quotes a doubled quote, and with
// backslash escapes a backslash, make the byte after them ordinary.
// A reader that needs only the cells up to lastCell lets the scan stop where
// the next one begins (stoppedEarly); those cells are the same as a whole
// scan finds.
// readable: how many bytes from the line's start may be read (the line lies
// in a larger text), at least its size; 0 for the line's size. The bytes past
// the line are read, never used: a scan by blocks then needs no copy of the
// line's last bytes.
CsvCellScan ScanCsvCells(std::string_view line, char separator, bool backslashEscapes, uint16_t* starts,
                         int lastCell = kLargestRecordCells, int maxCells = MAXCOLUMNS, size_t readable = 0);

// ScanCsvCells of the line that begins at from in a text of size bytes,
// found in the same look at its bytes: the line ends at its first CR or LF
// (whatever quotes it holds: records that quoted line breaks join take
// FindCsvRecordEnd), or at the text's end, and lineEnd gets where. Without
// backslash escapes only. readable: how many bytes from text may be read, at
// least size. False, with nothing known, for a line of kLargestRecordLength
// bytes or more, or of more than maxCells cells.
bool ScanCsvLineCells(const char* text, size_t from, size_t size, size_t readable, char separator, uint16_t* starts,
                      int maxCells, CsvCellScan& scan, size_t& lineEnd);

// Where a record ends when a line break inside quotes belongs to its cell.
struct CsvRecordEnd {
    size_t end;      // at the line break that ends it, or at the text's end
    int lineBreaks;  // the line breaks inside it (a CR LF is one)
    bool openQuote;  // it reached the text's end inside quotes
};
// The record that begins at from: up to the first line break outside quotes.
// A line that begins with ">>" is a special line and ends at its line break
// whatever quotes it holds. Quotes switch as ScanCsvCells switches them; a
// backslash escape (backslashEscapes) before a line break makes the break an
// ordinary byte of the cell.
CsvRecordEnd FindCsvRecordEnd(const char* text, size_t from, size_t size, bool backslashEscapes);

// Where the cell that a record leaves inside quotes begins: after the last
// separator outside quotes, or at 0.
size_t OpenCellStart(std::string_view record, char separator, bool backslashEscapes);

}  // namespace csvtable
