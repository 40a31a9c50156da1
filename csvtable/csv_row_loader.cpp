// Loading rows from a file's text or a list's lines: rows, special lines, empty lines.
#include "csvtable/csv_row_loader.h"

#include "csvtable/csv_cell_scanner.h"
#include "csvtable/csv_line.h"
#include "rtl/lines.h"

namespace csvtable {

namespace {

// Adds the row of a data line, with its ordinal among the lines loaded.
void AddRowFromDataLine(std::string_view line, int lineOrdinal, const CsvTableSettings& settings, TCsvRows& rows,
                        const CsvCellValidator* validator) {
    uint16_t starts[MAXCOLUMNS + 1];
    if (validator) {
        const CsvCellScan scan = ScanCsvCells(line, settings.separator, settings.enquoteBackslash, starts);
        if (scan.tooManyCells) RaiseTooManyColumns();
        validator->Check(line, starts, scan.columnCount);
    } else if (line.size() >= static_cast<size_t>(MAXCOLUMNS) &&
               ScanCsvCells(line, settings.separator, settings.enquoteBackslash, starts).tooManyCells) {
        // A line shorter than MAXCOLUMNS bytes cannot hold MAXCOLUMNS
        // separators: only longer lines need their cells counted.
        RaiseTooManyColumns();
    }
    rows.AppendFromText(line, lineOrdinal);
}

}  // namespace

void LoadRowsFromText(rtl::TextBuffer text, const CsvTableSettings& settings, TCsvRows& rows,
                      const SpecialLineHandler& onSpecialLine, CsvTextSource source,
                      const CsvCellValidator* validator) {
    const int rowsBefore = rows.Count();
    const std::string_view adopted = rows.AdoptText(std::move(text), settings.separator, settings.enquoteBackslash);
    try {
        rtl::LineCursor lines(adopted);
        std::string_view line;
        int index = 0;
        if (settings.hasHeaderRow) {
            lines.Next(line);
            index = 1;
        }
        // Empty lines count among the ordinals, special lines do not.
        for (int ordinal = 0; lines.Next(line); ++index) {
            const CsvLineKind kind = ClassifyCsvLine(line);
            if (kind == CsvLineKind::Special) {
                // The handler may load rows of its own meanwhile.
                if (onSpecialLine) onSpecialLine(index, std::string(line));
                continue;
            }
            AtCsvLine(settings.fileName, index + 1, source, [&] {
                switch (kind) {
                    case CsvLineKind::Special: break;
                    case CsvLineKind::Empty: ++ordinal; break;
                    case CsvLineKind::TooLong: RaiseLineTooLong(line);
                    case CsvLineKind::Data: AddRowFromDataLine(line, ordinal++, settings, rows, validator); break;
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
