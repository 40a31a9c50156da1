// The table settings and the fields the closer reads its list with.
#include "app/list_table.h"

namespace app {

// Holds the rules for reading the list in one place: both definitions come from kListColumns, so
// names and order cannot drift apart. ConfigureListTable uses the default-length form, while
// UncutListFieldDef is for a caller that wants whole values. Fields are bound by column name and
// given the table's address, so the table has to outlive them.
void ConfigureListTable(csvtable::TCsvDataSet& table) {
    table.SetCsvFieldDef(ListFieldDef());
    table.SetCsvUniqueKeys(false);
    table.SetExtendedHeaderInfo(false);
    table.SetCaseInsensitive(false);
    table.SetChanged(false);
    table.SetAutoBackupCount(0);
}

void BindListField(db::TStringField& field, const char* name, const char* fieldName, db::TDataSet& table) {
    field.SetName(name);
    field.SetFieldName(fieldName);
    field.SetSize(kListFieldSize);
    field.SetDataSet(&table);
}

namespace {

// The columns joined by commas, each followed by entryType ("" for the
// default text column).
std::string DefinitionOfColumns(const std::string& entryType) {
    std::string definition;
    for (const char* column : kListColumns) {
        // Empty only before the first column, so no comma leads or trails. With entryType ":$8"
        // the result is "APPLICATIONNAME:$8,CLASSNAME:$8,MUTEX:$8".
        if (!definition.empty()) definition += ',';
        definition += column + entryType;
    }
    return definition;
}

}  // namespace

std::string ListFieldDef() { return DefinitionOfColumns(std::string()); }

std::string UncutListFieldDef() { return DefinitionOfColumns(":$" + std::to_string(kUncutFieldSize)); }

ListFields::ListFields(csvtable::TCsvDataSet& table, int size) {
    // One index serves both arrays; Values() relies on this pairing for its order.
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i].SetName(kListColumns[i]);
        fields_[i].SetFieldName(kListColumns[i]);
        fields_[i].SetSize(size);
        fields_[i].SetDataSet(&table);
    }
}

std::array<std::string, 3> ListFields::Values() const {
    return {fields_[0].FieldAsString(), fields_[1].FieldAsString(), fields_[2].FieldAsString()};
}

}  // namespace app
