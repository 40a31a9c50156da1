// Moving rows between the table and lists of lines, and the text of a row or
// of one of its cells.
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_line.h"
#include "rtl/format.h"

namespace csvtable {

void TCustomCsvDataSet::SetSeparator(char separator) {
    if (separator == separator_) return;
    // Bytes that end lines, quote, escape or mark a column's type cannot
    // separate cells.
    switch (static_cast<unsigned char>(separator)) {
        case 0:
        case 8:
        case 10:
        case 12:
        case 13:
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 45:
        case 64:
        case 92:
        case 94: {
            const auto code = static_cast<unsigned char>(separator);
            const std::string shown = code < 32 ? rtl::Format("#%.2d", code) : std::string(1, separator);
            throw ECsvDataSetError("Invalid separator character (" + shown + ")");
        }
        default: separator_ = separator;
    }
}

int TCustomCsvDataSet::RowIndexOrLast(int index) const { return index < 0 ? rows_.Count() - 1 : index; }

std::string TCustomCsvDataSet::RowText(int index) const { return std::string(rows_.Text(RowIndexOrLast(index))); }

std::string TCustomCsvDataSet::CurrentRowText() {
    CheckActive();
    return RowText(RowNumber());
}

std::string TCustomCsvDataSet::ColumnTextOfRow(int row, int column) const {
    TCsvRowRecord record;
    rows_.CopyTo(RowIndexOrLast(row), record);
    return GetCsvColumnText(record, column);
}

bool TCustomCsvDataSet::ListLineZeroIsHeader(const rtl::TStringList& lines) const {
    // With the definition line as header, a list's first line is that line
    // (as WriteRowsToList gives it), not a header to match.
    return hasHeaderRow_ && !extendedHeaderInfo_ && lines.Count() > 0;
}

void TCustomCsvDataSet::CloseAndLoadFromList(const rtl::TStringList& lines) {
    CloseTable();
    // A list that is refused leaves the header as it was.
    const std::string headerBefore = headerRow_;
    if (ListLineZeroIsHeader(lines)) headerRow_ = lines[0];
    try {
        LoadRowsFromList(lines);
    } catch (...) {
        headerRow_ = headerBefore;
        throw;
    }
}

void TCustomCsvDataSet::AddRowsFromList(const rtl::TStringList& lines) {
    const std::string headerBefore = headerRow_;
    const bool pendingBefore = headerReprocessPending_;
    if (ListLineZeroIsHeader(lines)) {
        headerRow_ = lines[0];
        headerReprocessPending_ = true;
    }
    try {
        LoadRowsFromList(lines);
    } catch (...) {
        headerRow_ = headerBefore;
        headerReprocessPending_ = pendingBefore;
        throw;
    }
    if (Active()) MoveLast();
}

}  // namespace csvtable
