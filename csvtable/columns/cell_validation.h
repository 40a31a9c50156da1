#pragma once
// What ValidateCellValues checks of every data line of the file as it loads:
// each cell of a typed column is a text its type reads as a value (by the
// codec that field reads use), empty or a missing text (no value); each
// value of a text column fits its size, which reading would cut it to; and
// the line holds no more cells than the file has columns.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "csvtable/columns/layout.h"
#include "csvtable/columns/value_codec.h"
#include "csvtable/csv_table_settings.h"

namespace csvtable {

class CsvCellValidator {
public:
    // The columns where the layout has placed them; a column without a place
    // (which no field can read) is not checked. paddedCells: the separators
    // appended to every line for the columns the header lacked, which the
    // message of a line with too many cells does not count.
    CsvCellValidator(CsvColumnLayout& layout, const CsvTableSettings& settings, int paddedCells);

    // Raises ECsvDataSetError (the table's error) for the first cell of the
    // line, in the line's order, that its column's type cannot read, naming
    // the column and the cell; then for a cell beyond the file's columns.
    // starts and cellCount: the line's cells as ScanCsvCells found them.
    void Check(std::string_view line, const uint16_t* starts, int cellCount) const;

private:
    struct CheckedColumn {
        int physical;
        const CsvValueCodec* codec;
        std::string name;
        // A text column's size, which reading cuts its values to; -1 for a
        // typed column.
        int textSize;
    };
    // The columns, in the order of their cells.
    std::vector<CheckedColumn> checked_;
    // Cells a line may hold: one past the last column's place.
    int cellLimit_ = 0;
    int paddedCells_;
    const CsvTableSettings& settings_;
};

}  // namespace csvtable
