// Loading rows from a file's text or a list's lines: rows, special lines, empty lines.
#include "csvtable/rows/loader.h"

#include "csvtable/format/cell_scanner.h"
#include "csvtable/format/record_cells.h"
#include "csvtable/format/record_cursor.h"
#include "csvtable/rows/parallel_load.h"
#include "rtl/byte_search.h"

namespace csvtable {

namespace {

// Adds the row of a data line, with its ordinal among the lines loaded.
void AddRowFromDataLine(std::string_view line, int lineOrdinal, const CsvTableSettings& settings, TCsvRows& rows,
                        const CsvCellValidator* validator) {
    uint16_t starts[kLargestRecordCells + 1];
    const int maxCells = settings.limits.recordCells;
    const auto scan = [&] {
        return ScanCsvCells(line, settings.separator, settings.enquoteBackslash, starts, kLargestRecordCells, maxCells);
    };
    if (validator) {
        const CsvCellScan cells = scan();
        if (cells.tooManyCells) RaiseTooManyColumns(maxCells);
        validator->Check(line, starts, cells.columnCount);
    } else if (line.size() >= static_cast<size_t>(maxCells) &&
               rtl::CountByte(line.data(), line.size(), settings.separator) >= static_cast<size_t>(maxCells) &&
               scan().tooManyCells) {
        // A line with fewer separator bytes than the cell limit cannot hold
        // that many cells, whatever its quotes: only such lines need their
        // cells counted, which a look at every byte's quote state costs.
        RaiseTooManyColumns(maxCells);
    }
    rows.AppendFromText(line, lineOrdinal);
}

}  // namespace

void LoadRowsFromText(rtl::TextBuffer text, const CsvTableSettings& settings, TCsvRows& rows,
                      const SpecialLineHandler& onSpecialLine, CsvTextSource source,
                      const CsvCellValidator* validator) {
    const int rowsBefore = rows.Count();
    const std::string_view adopted =
        rows.AdoptText(std::move(text), settings.separator, settings.enquoteBackslash, settings.quotedLineBreaks);
    try {
        CsvRecordCursor records(adopted, settings);
        std::string_view record;
        // The place of a record: the line of the file it begins on, or its
        // line of the list (where each line is one record).
        int listLine = 0;
        if (settings.hasHeaderRow && records.Next(record)) {
            ++listLine;
            records.CheckQuotesClosed(record, settings, source);
        }
        // A large text's lines are judged on the machine's cores where none
        // of them needs the one-by-one way below.
        if (LoadLinesInParallel(adopted, records.Position(), settings, rows, validator)) {
            rows.EndText(adopted);
            return;
        }
        // Empty lines count among the ordinals, special lines do not.
        for (int ordinal = 0; records.Next(record);) {
            const int line = source == CsvTextSource::File ? records.Line() : ++listLine;
            const CsvLineKind kind = ClassifyCsvLine(record, settings.limits);
            if (kind == CsvLineKind::Special) {
                // The handler may load rows of its own meanwhile.
                if (onSpecialLine) onSpecialLine(line - 1, std::string(record));
                continue;
            }
            AtCsvLine(settings.fileName, line, source, [&] {
                records.CheckQuotesClosed(record, settings, source);
                switch (kind) {
                    case CsvLineKind::Special: break;
                    case CsvLineKind::Empty: ++ordinal; break;
                    case CsvLineKind::TooLong: RaiseLineTooLong(record);
                    case CsvLineKind::Data: AddRowFromDataLine(record, ordinal++, settings, rows, validator); break;
                }
            });
        }
        rows.EndText(adopted);
    } catch (...) {
        rows.Truncate(rowsBefore);
        rows.DropText(adopted);
        throw;
    }
}

}  // namespace csvtable
