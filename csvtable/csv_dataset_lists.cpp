// Moving rows between the table and lists of lines, and the text of a row or
// of one of its cells.
#include <cstring>

#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/file/error_place.h"
#include "csvtable/format/cell_scanner.h"
#include "csvtable/format/record_cells.h"

namespace csvtable {

int TCustomCsvDataSet::RowIndexOrLast(int index) const { return index < 0 ? parts_->rows.Count() - 1 : index; }

std::string TCustomCsvDataSet::RowText(int index) const {
    return std::string(parts_->rows.Text(RowIndexOrLast(index)));
}

std::string TCustomCsvDataSet::CurrentRowText() {
    CheckActive();
    return RowText(RowNumber());
}

std::string TCustomCsvDataSet::ColumnTextOfRow(int row, int column) const {
    TCsvRowRecord record;
    parts_->rows.CopyTo(RowIndexOrLast(row), record);
    // "<ERROR>" for a place no record of the table can have.
    if (column > parts_->settings.limits.recordCells) return "<ERROR>";
    return GetCsvColumnText(record, column);
}

bool TCustomCsvDataSet::ListLineZeroIsHeader(const rtl::TStringList& lines) const {
    // With the definition line as header, a list's first line is that line
    // (as WriteRowsToList gives it), not a header to match.
    return parts_->settings.hasHeaderRow && !parts_->settings.extendedHeaderInfo && lines.Count() > 0;
}

bool TCustomCsvDataSet::IsOneRecord(std::string_view line) const {
    if (line.find('\0') != std::string_view::npos) return false;
    if (!parts_->settings.quotedLineBreaks) return line.find_first_of("\r\n") == std::string_view::npos;
    const CsvRecordEnd end = FindCsvRecordEnd(line.data(), 0, line.size(), parts_->settings.enquoteBackslash);
    return !end.openQuote && end.end == line.size();
}

void TCustomCsvDataSet::LoadRowsFromList(const rtl::TStringList& lines) {
    CheckNoHandlerRunning();
    if (parts_->settings.hasHeaderRow && lines.Count() == 0) return;
    // The list's lines are loaded as the records of a file would be, each
    // line one record. A record never holds a NUL byte, which ends a file,
    // nor a line break outside quotes (without QuotedLineBreaks, none at
    // all), which would make it more than one row; with QuotedLineBreaks it
    // must close its quotes, or it would take the next line into its cell.
    size_t size = 0;
    int number = 0;
    for (const std::string& line : lines.Lines()) {
        ++number;
        if (!IsOneRecord(line)) {
            const char* const fault = parts_->settings.quotedLineBreaks
                                          ? "CSV line holds a line break outside quotes or a NUL byte, or leaves a "
                                            "quote open: "
                                          : "CSV line holds a line break or a NUL byte: ";
            AtCsvLine(parts_->settings.fileName, number, CsvTextSource::List,
                      [&] { throw ECsvDataSetError(fault + line.substr(0, 40) + "..."); });
        }
        size += line.size() + 1;
    }
    rtl::TextBuffer text(size);
    for (const std::string& line : lines.Lines()) {
        std::memcpy(text.End(), line.data(), line.size());
        text.End()[line.size()] = '\n';
        text.Grow(line.size() + 1);
    }
    LoadRows(std::move(text), true);
}

void TCustomCsvDataSet::CloseAndLoadFromList(const rtl::TStringList& lines) {
    CheckNoHandlerRunning();
    CloseTable();
    // A list that is refused leaves the header as it was.
    const CsvColumnLayout::HeaderState before = parts_->layout.SaveHeaderState();
    if (ListLineZeroIsHeader(lines)) parts_->layout.SetHeaderRow(lines[0]);
    try {
        LoadRowsFromList(lines);
    } catch (...) {
        parts_->layout.RestoreHeaderState(before);
        throw;
    }
}

void TCustomCsvDataSet::AddRowsFromList(const rtl::TStringList& lines) {
    CheckNoHandlerRunning();
    const CsvColumnLayout::HeaderState before = parts_->layout.SaveHeaderState();
    if (ListLineZeroIsHeader(lines)) {
        parts_->layout.SetHeaderRow(lines[0]);
        parts_->layout.MatchLater();
    }
    try {
        LoadRowsFromList(lines);
    } catch (...) {
        parts_->layout.RestoreHeaderState(before);
        throw;
    }
    if (Active()) MoveLast();
}

}  // namespace csvtable
