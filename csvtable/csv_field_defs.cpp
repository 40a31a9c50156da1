// Defining the columns: the definition text, where it comes from, and the
// header row that is matched against the columns it defines.
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"

namespace csvtable {

void TCustomCsvDataSet::SetCsvFieldDef(const std::string& definition) {
    if (definition == settings_.csvFieldDef) return;
    CheckInactive();
    settings_.csvFieldDef = definition;
    layout_.SetHeaderRow(std::string());
    FieldDefs().Clear();
    layout_.Clear();
    rows_.Clear();
}

void TCustomCsvDataSet::InternalInitFieldDefs() {
    FieldDefs().Clear();
    layout_.Clear();
    std::string definition = settings_.csvFieldDef;
    bool fromFirstLine = false;
    if (definition.empty()) {
        // The file's first line defines the columns; with the definition line
        // as header it becomes the definition for good.
        if (settings_.hasHeaderRow && LoadFileLines()) definition = std::string(FirstFileLine());
        if (settings_.extendedHeaderInfo) SetCsvFieldDef(definition);
        fromFirstLine = !settings_.extendedHeaderInfo;
    }
    if (definition.empty()) {
        RaiseTableError("Field Definition Error. CsvFieldDef, FieldDefs, and file contents must match");
    }
    layout_.DefineColumns(definition, FieldDefs(), fromFirstLine);
    if (!settings_.hasHeaderRow && layout_.HeaderRow().empty()) layout_.SetHeaderRow(layout_.HeaderText());
    if (!layout_.HeaderRow().empty()) layout_.MatchHeaderRow();
    layout_.DefineKeys();
}

}  // namespace csvtable
