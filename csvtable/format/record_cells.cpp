// The cells of one row: splitting its text, a cell's text, and replacing a cell's text.
#include "csvtable/format/record_cells.h"

#include <algorithm>

#include "csvtable/csv_errors.h"
#include "csvtable/format/cell_scanner.h"
#include "rtl/byte_search.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/lines.h"
#include "rtl/text.h"

namespace csvtable {

void RaiseLineTooLong(std::string_view line) {
    throw ECsvDataSetError("CSV string is too long: " + std::string(line.substr(0, 40)) + "...");
}

void RaiseTooManyColumns(int recordCells) {
    throw rtl::ERangeError(
        rtl::Format("CsvData - Internal Limit of MAXCOLUMNS (%d) reached. CSV Data has too many columns", recordCells));
}

namespace {

int PositionOf(uint16_t entry) { return entry & kPositionMask; }

// The entry after the cell at index, or the end marker past the array.
uint16_t NextStart(const uint16_t* starts, int index) {
    return index + 1 <= kLargestRecordCells ? starts[index + 1] : kEndMarker;
}

// Without quote handling (header and definition texts) every separator
// separates.
int SplitPlainPositions(std::string_view text, char separator, uint16_t* starts, int recordCells) {
    starts[0] = 0;
    int n = 0;
    for (size_t p = 0; p < text.size(); ++p) {
        if (text[p] != separator) continue;
        if (++n >= recordCells) RaiseTooManyColumns(recordCells);
        starts[n] = static_cast<uint16_t>(p + 1);
    }
    starts[n + 1] = kEndMarker;
    return n + 1;
}

}  // namespace

int SplitCsvPositions(std::string_view text, char separator, uint16_t* starts, bool quoteHandling,
                      bool backslashEscapes, const CsvLimits& limits) {
    // A text that reaches the text capacity fits no row record.
    if (text.size() >= static_cast<size_t>(limits.TextCapacity())) RaiseTooManyColumns(limits.recordCells);
    if (!quoteHandling) return SplitPlainPositions(text, separator, starts, limits.recordCells);
    const CsvCellScan scan =
        ScanCsvCells(text, separator, backslashEscapes, starts, kLargestRecordCells, limits.recordCells);
    if (scan.tooManyCells) RaiseTooManyColumns(limits.recordCells);
    return scan.columnCount;
}

void SplitCsvLine(std::string_view text, char separator, TCsvRowRecord& record, bool quoteHandling,
                  bool backslashEscapes, const CsvLimits& limits) {
    record.ColumnCount =
        SplitCsvPositions(text, separator, record.ColumnStarts, quoteHandling, backslashEscapes, limits);
    const size_t kept = std::min(text.size(), static_cast<size_t>(limits.TextCapacity()));
    std::memcpy(record.RowText, text.data(), kept);
    record.RowText[kept] = '\0';
}

int CellCountOf(const TCsvRowRecord& record) {
    return static_cast<int>(rtl::FindWord16(record.ColumnStarts, kLargestRecordCells + 1, kEndMarker));
}

std::string_view CsvColumnTextView(const CsvRowView& row, int index) {
    if (index < 0 || index > kLargestRecordCells) return "<ERROR>";
    return rtl::TrimBlanks(CsvColumnRawTextView(row, index));
}

std::string GetCsvColumnText(const CsvRowView& row, int index) { return std::string(CsvColumnTextView(row, index)); }

void SetCsvColumnText(TCsvRowRecord& record, int index, std::string_view text, char separator,
                      const CsvLimits& limits) {
    if (index < 0 || index >= limits.recordCells) return;
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    std::string_view oldText(record.RowText, std::strlen(record.RowText));
    int cells = CellCountOf(record);
    if (cells > limits.recordCells) return;  // no end marker: not a row this engine made

    // A cell the row does not have yet (a short line): make the missing cells
    // first, so that the value lands in its own column.
    std::string extended;
    uint16_t starts[kLargestRecordCells + 1];
    const size_t startsBytes = (static_cast<size_t>(limits.recordCells) + 1) * sizeof(uint16_t);
    std::memcpy(starts, record.ColumnStarts, startsBytes);
    if (index >= cells) {
        extended.assign(oldText);
        while (cells <= index) {
            if (cells > 0) extended += separator;
            starts[cells] = static_cast<uint16_t>(extended.size());
            ++cells;
        }
        starts[cells] = kEndMarker;
        oldText = extended;
    }

    const int start = PositionOf(starts[index]);
    const uint16_t next = NextStart(starts, index);
    const int oldEnd = next == kEndMarker ? static_cast<int>(oldText.size()) : PositionOf(next) - 1;
    if (start > static_cast<int>(oldText.size()) || oldEnd < start) return;

    std::string line;
    line.reserve(oldText.size() + text.size());
    line.append(oldText.substr(0, static_cast<size_t>(start)));
    line.append(text);
    if (next != kEndMarker) line.append(oldText.substr(static_cast<size_t>(oldEnd)));
    // A longer row would be saved as a line that loading refuses.
    if (line.size() >= static_cast<size_t>(limits.TooLongLength())) RaiseLineTooLong(line);

    const int shift = static_cast<int>(text.size()) - (oldEnd - start);
    if (next != kEndMarker && shift != 0) {
        for (int k = index + 1; k <= limits.recordCells && starts[k] != kEndMarker; ++k) {
            const uint16_t changed = starts[k] & kColumnChangedBit;
            starts[k] = static_cast<uint16_t>((PositionOf(starts[k]) + shift) | changed);
        }
    }
    std::memcpy(record.ColumnStarts, starts, startsBytes);
    std::memcpy(record.RowText, line.data(), line.size());
    record.RowText[line.size()] = '\0';
    if (index >= record.ColumnCount) record.ColumnCount = index + 1;
}

bool CsvLineEndsInsideQuotes(std::string_view text, bool backslashEscapes) {
    // No separator to look for: only the quote state matters.
    uint16_t starts[kLargestRecordCells + 1];
    return ScanCsvCells(text, '\0', backslashEscapes, starts, kLargestRecordCells, kLargestRecordCells)
        .endsInsideQuotes;
}

void MarkCsvColumnChanged(TCsvRowRecord& record, int index) {
    if (index < 0 || index >= kLargestRecordCells) return;
    record.RowChanged = 1;
    if (record.ColumnStarts[index] != kEndMarker) record.ColumnStarts[index] |= kColumnChangedBit;
}

}  // namespace csvtable
