#include "app/list_table.h"

namespace app {

void ConfigureListTable(csvtable::TCsvDataSet& table) {
    table.SetCsvFieldDef(ListFieldDef);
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

}  // namespace app
