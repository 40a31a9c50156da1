// A row as the line it is written as, and whether that line loads again as the same cells.
#include "csvtable/format/row_check.h"

#include <cstring>

#include "csvtable/format/cell_scanner.h"
#include "csvtable/format/record_cells.h"
#include "rtl/lines.h"

namespace csvtable {

namespace {

// A row whose line would load as no row, or as a special line.
bool NeedsPadding(std::string_view rowText) {
    const CsvLineKind kind = ClassifyCsvLine(rowText);
    return kind == CsvLineKind::Empty || kind == CsvLineKind::Special;
}

}  // namespace

std::string_view WrittenRowPadding(std::string_view rowText, char separator) {
    if (!NeedsPadding(rowText)) return {};
    return separator == ' ' ? "\t" : " ";
}

std::string WrittenRowLine(std::string_view rowText, char separator) {
    std::string line(WrittenRowPadding(rowText, separator));
    line.append(rowText);
    return line;
}

bool RowReadsBack(const TCsvRowRecord& record, const CsvTableSettings& settings) {
    const char separator = settings.separator;
    const bool backslashEscapes = settings.enquoteBackslash;
    const std::string_view text(record.RowText, std::strlen(record.RowText));
    const size_t written = text.size() + (NeedsPadding(text) ? 1 : 0);
    if (written >= static_cast<size_t>(settings.limits.TooLongLength())) {
        RaiseLineTooLong(WrittenRowLine(text, separator));
    }
    if (settings.quotedLineBreaks) {
        // One record, ended by the line break written after it. A special
        // line is never a record of more lines: a row that would begin with
        // ">>" is written with a blank in front.
        const std::string line = WrittenRowLine(text, separator);
        const CsvRecordEnd end = FindCsvRecordEnd(line.data(), 0, line.size(), backslashEscapes);
        if (end.openQuote || end.end != line.size()) return false;
    } else if (text.find_first_of("\r\n") != std::string_view::npos) {
        return false;
    }
    uint16_t starts[kLargestRecordCells + 1];
    const int cells = SplitCsvPositions(text, separator, starts, true, backslashEscapes, settings.limits);
    for (int i = 0; i <= cells; ++i) {
        const uint16_t stored = record.ColumnStarts[i];
        const uint16_t position = stored == kEndMarker ? kEndMarker : (stored & kPositionMask);
        if (position != starts[i]) return false;
    }
    return true;
}

}  // namespace csvtable
