// Measuring the cells of a file's text, for the sizes of the text columns its header defines.
#include "csvtable/csv_cell_widths.h"

#include <algorithm>

#include "csvtable/csv_cell_scanner.h"
#include "csvtable/csv_line.h"
#include "csvtable/csv_record_cursor.h"
#include "db/field_types.h"

namespace csvtable {

namespace {
// The size a text column has when nothing says otherwise.
constexpr int kDefaultTextSize = 80;
}  // namespace

std::vector<int> LongestCells(std::string_view text, const CsvTableSettings& settings) {
    std::vector<int> longest;
    CsvRecordCursor records(text, settings);
    std::string_view record;
    // The first record is taken as the header whatever it holds; a text without one gives an empty
    // result.
    if (settings.hasHeaderRow && !records.Next(record)) return longest;
    uint16_t starts[MAXCOLUMNS + 1];
    while (records.Next(record)) {
        // This must precede the scan, which stores offsets in 16 bits and so cannot take a line of
        // any length.
        if (ClassifyCsvLine(record) != CsvLineKind::Data) continue;
        const CsvCellScan scan = ScanCsvCells(record, settings.separator, settings.enquoteBackslash, starts);
        // The scan stopped early here, so starts lacks the end marker that the cell views rely on.
        if (scan.tooManyCells) continue;
        const CsvRowView row{record.data(), static_cast<int>(record.size()), starts, scan.columnCount,
                             scan.columnCount};
        // Only ever grows, new entries starting at 0, so a short row leaves the maxima of later
        // columns alone.
        if (longest.size() < static_cast<size_t>(scan.columnCount))
            longest.resize(static_cast<size_t>(scan.columnCount));
        for (int i = 0; i < scan.columnCount; ++i) {
            const int length = static_cast<int>(CsvColumnTextView(row, i).size());
            longest[static_cast<size_t>(i)] = std::max(longest[static_cast<size_t>(i)], length);
        }
    }
    return longest;
}

// An index of -1 or past the longest row counts as length 0, so it gives the default 80, as a
// longest cell of 12 bytes does.
int HeaderColumnSize(const std::vector<int>& longest, int cellIndex) {
    const int cell =
        cellIndex >= 0 && static_cast<size_t>(cellIndex) < longest.size() ? longest[static_cast<size_t>(cellIndex)] : 0;
    return std::clamp(cell, kDefaultTextSize, db::kMaxStringFieldSize);
}

}  // namespace csvtable
