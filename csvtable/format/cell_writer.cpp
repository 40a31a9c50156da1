// Writing a cell's text into a copy of its row, and keeping the copy only when the row reads back the same.
#include "csvtable/format/cell_writer.h"

#include <cstring>
#include <string>

#include "csvtable/format/quoting.h"
#include "csvtable/format/record_cells.h"
#include "csvtable/format/row_check.h"

namespace csvtable {

namespace {

// A text cell is written again in its quoted form, which reads as the same
// value and closes the quote; the text of other kinds is taken as it stands,
// so there is no such form for them.
void CloseQuoteBeforeNewCells(TCsvRowRecord& record, const CsvColumnLayout& layout, const CsvTableSettings& settings) {
    const int last = CellCountOf(record) - 1;
    const TCsvColumnRecord* owner = nullptr;
    for (int i = 0; i < layout.Columns().Count(); ++i) {
        if (layout.Columns()[i].PhysicalIndex == last) owner = &layout.Columns()[i];
    }
    if (!owner || owner->Kind != CsvColumnKind::Text) {
        settings.RaiseTableError("Cannot add cells to a row that ends inside an open quote");
    }
    const std::string cell = GetCsvColumnText(record, last);
    const std::string value = IsQuotedCell(cell) ? DequoteText(cell, settings.enquoteBackslash) : cell;
    SetCsvColumnText(record, last, EnquoteText(value, settings.enquoteBackslash, settings.quotedLineBreaks),
                     settings.separator, settings.limits);
}

}  // namespace

void WriteCheckedCell(TCsvRowRecord& record, int physical, std::string_view cellText, std::string_view valueText,
                      const CsvValueCodec* codec, const CsvColumnLayout& layout, const CsvTableSettings& settings) {
    // A table that checks cells as it opens writes no cell it would refuse
    // there: the file it saves must open again with the same settings.
    if (settings.validateCellValues && codec && !valueText.empty() && !codec->IsValueText(valueText, settings)) {
        std::string message = "Cannot store this value: with ValidateCellValues the cell \"";
        message.append(valueText).append("\" would not open again, it is not ");
        settings.RaiseTableError(message.append(codec->ValueTextName()));
    }
    // A value whose text the settings name as missing ("NaN") would read
    // back as no value.
    if (codec && !valueText.empty() && codec->IsNoValue(valueText, settings)) {
        std::string message = "Cannot store this value: the cell \"";
        settings.RaiseTableError(message.append(valueText).append("\" is one of MissingValueTexts, read as no value"));
    }
    TCsvRowRecord updated;
    CopyRowRecord(updated, record);
    if (physical >= CellCountOf(updated) && CsvLineEndsInsideQuotes(updated.RowText, settings.enquoteBackslash)) {
        CloseQuoteBeforeNewCells(updated, layout, settings);
    }
    SetCsvColumnText(updated, physical, cellText, settings.separator, settings.limits);
    const std::string readBack = GetCsvColumnText(updated, physical);
    if ((codec ? codec->ValueText(readBack, settings) : readBack) != valueText || !RowReadsBack(updated, settings)) {
        settings.RaiseTableError("Cannot store this value: the row would not read back the same");
    }
    CopyRowRecord(record, updated);
}

void CheckRowReadsBack(const TCsvRowRecord& record, const CsvTableSettings& settings) {
    if (!RowReadsBack(record, settings)) {
        settings.RaiseTableError("Cannot store this row: it would not read back the same");
    }
}

}  // namespace csvtable
