// Checking each data line's cells against their columns' types as the file loads.
#include "csvtable/columns/cell_validation.h"

#include <algorithm>

#include "csvtable/format/record_cells.h"

namespace csvtable {

namespace {

// A cell's text as a message shows it: whole up to 80 bytes, else cut.
// Appended piece by piece: g++ 12's optimiser warns wrongly about a chain of
// string additions.
std::string Shown(std::string_view text) {
    constexpr size_t kShown = 80;
    std::string shown(1, '"');
    shown.append(text.substr(0, kShown));
    if (text.size() > kShown) shown.append("...");
    shown += '"';
    return shown;
}

}  // namespace

CsvCellValidator::CsvCellValidator(CsvColumnLayout& layout, const CsvTableSettings& settings, int paddedCells)
    : paddedCells_(paddedCells), settings_(settings) {
    const TCsvColumns& columns = layout.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        TCsvColumnRecord& column = columns[i];
        const int physical = layout.PhysicalIndexOf(column);
        if (physical < 0) continue;
        cellLimit_ = std::max(cellLimit_, physical + 1);
        const CsvValueCodec* codec = CodecFor(column.FieldDef->DataType(), column.Kind);
        if (!codec) continue;
        // A text column reads every cell, but cuts one longer than its size.
        const bool text = codec == &TextValueCodec();
        checked_.push_back({physical, codec, column.FieldDef->Name(), text ? column.FieldDef->Size() : -1});
    }
    // Cells of the header that no column reads (ExtraHeaderColumns Ignored)
    // are columns of the file too.
    cellLimit_ = std::max(cellLimit_, layout.HeaderCellCount());
    std::sort(checked_.begin(), checked_.end(),
              [](const CheckedColumn& a, const CheckedColumn& b) { return a.physical < b.physical; });
}

void CsvCellValidator::Check(std::string_view line, const uint16_t* starts, int cellCount) const {
    const CsvRowView row{line.data(), static_cast<int>(line.size()), starts, cellCount, cellCount};
    std::string storage;
    for (const CheckedColumn& column : checked_) {
        if (column.physical >= cellCount) break;
        const std::string_view cell = CsvColumnTextView(row, column.physical);
        if (cell.empty()) continue;  // no value
        const std::string_view value = column.codec->ValueTextView(cell, settings_, storage);
        if (column.textSize >= 0) {
            if (value.size() > static_cast<size_t>(column.textSize)) {
                std::string message = "Cell ";
                message.append(Shown(cell)).append(" of column ").append(column.name).append(" holds ");
                message.append(std::to_string(value.size())).append(" bytes, more than its size of ");
                settings_.RaiseTableError(message.append(std::to_string(column.textSize)));
            }
            continue;
        }
        if (column.codec->IsNoValue(value, settings_)) continue;  // a missing value, named so
        if (!column.codec->IsValueText(value, settings_)) {
            std::string message = "Cell ";
            message.append(Shown(cell)).append(" of column ").append(column.name).append(" is not ");
            settings_.RaiseTableError(message.append(column.codec->ValueTextName()));
        }
    }
    if (cellCount > cellLimit_) {
        // Counted as the line stands in the file: the cells appended for the
        // columns the header lacked come after the line's own. The first of
        // the extra cells lies where the first appended column would.
        const int columns = cellLimit_ - paddedCells_;
        std::string message = "The line has ";
        message.append(std::to_string(cellCount - paddedCells_)).append(" cells, the file ");
        message.append(std::to_string(columns)).append(" columns: cell ").append(std::to_string(columns + 1));
        message.append(" ").append(Shown(CsvColumnTextView(row, columns))).append(" has no column");
        settings_.RaiseTableError(message);
    }
}

}  // namespace csvtable
