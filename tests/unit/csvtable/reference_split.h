#pragma once
// The splitting rule of a data line written out byte by byte, as plainly as
// it can be said: the test oracle of the cell scanner, which does the same
// work faster.
#include <cstdint>
#include <string_view>

#include "csvtable/csv_limits.h"

namespace test {

struct ReferenceSplit {
    int columnCount = 0;
    bool endsInsideQuotes = false;
    bool tooManyCells = false;
    uint16_t starts[csvtable::MAXCOLUMNS + 1] = {};
};

// Each quote character switches between outside and inside quotes; a
// separator outside quotes starts a cell; inside quotes a doubled quote, and
// with backslash escapes a backslash, make the next byte ordinary.
inline ReferenceSplit SplitByRule(std::string_view line, char separator, bool backslashEscapes) {
    using csvtable::kBackslash;
    using csvtable::kQuoteChar;
    ReferenceSplit split;
    int n = 0;
    bool inside = false;
    bool skip = false;
    for (size_t p = 0; p < line.size(); ++p) {
        const char b = line[p];
        if (inside) {
            if (!skip && backslashEscapes && b == kBackslash) {
                skip = true;
                continue;
            }
            if (!skip && b == kQuoteChar && p + 1 < line.size() && line[p + 1] == kQuoteChar) {
                skip = true;
                continue;
            }
            if (skip) {
                skip = false;
                continue;
            }
        }
        if (b == kQuoteChar) inside = !inside;
        if (b == separator && !inside) {
            if (++n >= csvtable::MAXCOLUMNS) {
                split.tooManyCells = true;
                return split;
            }
            split.starts[n] = static_cast<uint16_t>(p + 1);
        }
    }
    split.starts[n + 1] = csvtable::kEndMarker;
    split.columnCount = n + 1;
    split.endsInsideQuotes = inside;
    return split;
}

}  // namespace test
