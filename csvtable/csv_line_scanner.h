#pragma once
// The fast path of loading: finds the end of one line of a text and, in the
// same pass, its cell start positions, exactly as splitting the line on its
// own would (SplitCsvLine with quote handling).
#include <cstdint>
#include <string_view>

namespace csvtable {

struct ScannedLine {
    std::string_view line;
    // Cells found (the column count); 0 when the line was not split (an
    // empty or special line).
    int columnCount;
};

// A NUL byte ends a text: the scanner stops there and sets position to the
// text's size, so that no later line is read.

// Scans the line that begins at text[position]; position then points past
// its line break. A special line (">>") and an empty line are returned
// unsplit. Raises the errors of loading a data line: ECsvDataSetError for a
// line of TooLongLineLength bytes or more, rtl::ERangeError for too many cells.
ScannedLine ScanCsvLine(std::string_view text, size_t& position, char separator, bool backslashEscapes,
                        uint16_t* starts);

}  // namespace csvtable
