#pragma once
// How the closer reads its list: the table settings and the three text
// fields. The closer's form and the list checker both configure their tables
// here, so the checker sees exactly the values the closer would.
#include "csvtable/csv_dataset.h"
#include "db/string_field.h"

namespace app {

// The list's columns, in the order the definition names them.
inline constexpr const char* ListFieldDef = "APPLICATIONNAME,CLASSNAME,MUTEX";
// The most bytes a value of the list is read with; longer values are cut.
inline constexpr int kListFieldSize = 80;

// Gives a closed table the settings the closer reads its list with: the
// three columns as text, the header line matched against them, no keys and
// no backups. The file name is left to the caller.
void ConfigureListTable(csvtable::TCsvDataSet& table);

// Makes field the persistent text field of column fieldName in table, named
// name (the component's name), kListFieldSize bytes long.
void BindListField(db::TStringField& field, const char* name, const char* fieldName, db::TDataSet& table);

}  // namespace app
