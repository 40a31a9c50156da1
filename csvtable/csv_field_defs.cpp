// Defining the columns and matching the header line to them.
#include <cstring>

#include "csvtable/csv_dataset.h"
#include "csvtable/csv_field_def_entry.h"
#include "csvtable/csv_line.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace csvtable {

namespace {

// The cells of a definition or header text: split with no quote handling;
// cell i is taken while its start position is not the end marker, looking at
// indexes 0 to 79 only, and index 80 (reached by a text of 80 cells) gives an
// empty cell.
template <typename Visit>
void ForEachPlainCell(std::string_view text, char separator, Visit visit) {
    TCsvRowRecord record;
    SplitCsvLine(text, separator, record, false, false);
    const TCsvRowView view = ViewOf(record);
    for (int i = 0; i <= MAXCOLUMNS; ++i) {
        if (i < MAXCOLUMNS && record.ColumnStarts[i] == EndMarker) break;
        visit(i, CsvColumnTextView(view, i));
    }
}

}  // namespace

void TCustomCsvDataSet::SetCsvFieldDef(const std::string& definition) {
    if (definition == csvFieldDef_) return;
    CheckInactive();
    csvFieldDef_ = definition;
    headerRow_.clear();
    FieldDefs().Clear();
    columns_.Clear();
    rows_.Clear();
}

void TCustomCsvDataSet::InternalInitFieldDefs() {
    FieldDefs().Clear();
    columns_.Clear();
    keyColumns_.clear();
    std::string definition = csvFieldDef_;
    if (definition.empty()) {
        if (hasHeaderRow_ && LoadFileLines()) definition = std::string(fileLines_->FirstLine());
        if (extendedHeaderInfo_) SetCsvFieldDef(definition);
    }
    if (definition.empty())
        RaiseTableError("Field Definition Error. CsvFieldDef, FieldDefs, and file contents must match");

    ForEachPlainCell(definition, separator_, [this](int, std::string_view cell) {
        char badType = '\0';
        const auto entry = ParseFieldDefEntry(cell, badType);
        if (!entry) RaiseTableError(rtl::Format("Invalid field type character: %c", badType));
        if (entry->Name.empty()) RaiseTableError("Unexpected error parsing CSV Field Definitions");
        const db::TFieldDef& def = FieldDefs().Add(entry->Name, entry->DataType, entry->Size, false);
        TCsvColumnRecord column;
        column.Kind = entry->Kind;
        column.FieldDef = &def;
        columns_.Add(column);
    });

    if (!hasHeaderRow_ && headerRow_.empty()) headerRow_ = HeaderText();
    if (!headerRow_.empty()) ProcessCsvHeaderRow();

    // Key columns.
    if (!csvKeyDef_.empty()) {
        std::vector<std::string> names;
        size_t begin = 0;
        for (;;) {
            const size_t end = csvKeyDef_.find(separator_, begin);
            names.push_back(csvKeyDef_.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
            if (static_cast<int>(names.size()) > columns_.Count()) {
                RaiseTableError("Invalid CsvKeyDef property. InternalInitFieldDefs failed");
            }
            if (end == std::string::npos) break;
            begin = end + 1;
        }
        for (const std::string& name : names) {
            if (name.empty()) RaiseTableError("Internal Error parsing CsvKeyDef. InternalInitFieldDefs failed");
            TCsvColumnRecord* column = columns_.FindColumnByName(name);
            if (!column) {
                RaiseTableError(rtl::Format(
                    "CsvKeyDef contains field '%s' which is not defined. InternalInitFieldDefs failed", name.c_str()));
            }
            column->IsKey = true;
            keyColumns_.push_back(column);
        }
    }
    sortDirections_.assign(keyColumns_.size() + 1, true);
}

void TCustomCsvDataSet::MatchHeader(const std::string& header, HeaderMatch& match) const {
    match.physical.assign(static_cast<size_t>(columns_.Count()), -1);
    match.cells.clear();
    match.appended.clear();
    match.added = 0;
    ForEachPlainCell(header, separator_, [this, &match](int, std::string_view cell) {
        const std::string name(cell);
        if (name.empty()) RaiseTableError("Error processing first line of CSV file");
        const int column = columns_.FindColumnIndexByName(name);
        if (column < 0) {
            RaiseTableError(
                rtl::Format("ProcessCsvHeaderRow: Field %s found in file, but not in field definitions", name.c_str()));
        }
        // A name that appears twice: the later cell wins.
        match.physical[static_cast<size_t>(column)] = static_cast<int>(match.cells.size());
        match.cells.push_back(name);
    });
    int cellCount = static_cast<int>(match.cells.size());
    for (int i = 0; i < columns_.Count(); ++i) {
        if (match.physical[static_cast<size_t>(i)] >= 0) continue;
        const std::string& name = columns_[i].FieldDef->Name();
        if (!hasHeaderRow_) RaiseTableError(rtl::Format("Field %s not found in the data file", name.c_str()));
        match.physical[static_cast<size_t>(i)] = cellCount++;
        match.appended += separator_;
        match.appended += name;
        ++match.added;
    }
}

void TCustomCsvDataSet::ProcessCsvHeaderRow() {
    if (!validateHeaderRow_) {
        for (int i = 0; i < columns_.Count(); ++i) columns_[i].PhysicalIndex = i;
        return;
    }
    // A header that fails leaves the columns it had matched so far in place,
    // the others without a position.
    HeaderMatch match;
    const auto apply = [this, &match] {
        for (int i = 0; i < columns_.Count(); ++i) {
            columns_[i].PhysicalIndex =
                static_cast<size_t>(i) < match.physical.size() ? match.physical[static_cast<size_t>(i)] : -1;
        }
        addedColumnCount_ = match.added;
        matchedHeaderCells_ = match.cells;
    };
    try {
        MatchHeader(headerRow_, match);
    } catch (...) {
        apply();
        throw;
    }
    apply();
    headerRow_ += match.appended;
}

}  // namespace csvtable
