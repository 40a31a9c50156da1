#pragma once
// How the closer reads its list: the table settings and the three text
// fields. The closer's form and the list checker both configure their tables
// here, so the checker sees exactly the values the closer would.
#include <array>
#include <string>

#include "csvtable/csv_dataset.h"
#include "csvtable/csv_limits.h"
#include "db/string_field.h"

namespace app {

// The list's columns, in the order of its header line.
inline constexpr std::array<const char*, 3> kListColumns = {"APPLICATIONNAME", "CLASSNAME", "MUTEX"};
// The list's columns as the table's definition names them:
// "APPLICATIONNAME,CLASSNAME,MUTEX", each text of the table's default length.
std::string ListFieldDef();
// The most bytes a value of the list is read with; longer values are cut.
inline constexpr int kListFieldSize = 80;
// Long enough for any value: a line holds less than kMaxLineLength bytes.
inline constexpr int kUncutFieldSize = csvtable::kMaxLineLength - 1;
// The list's columns, each kUncutFieldSize bytes long: for reading values
// whole, beside the cut ones the closer reads.
std::string UncutListFieldDef();

// Gives a closed table the settings the closer reads its list with: the
// three columns as text, the header line matched against them, no keys and
// no backups. The file name is left to the caller.
void ConfigureListTable(csvtable::TCsvDataSet& table);

// Makes field the persistent text field of column fieldName in table, named
// name (the component's name), kListFieldSize bytes long.
void BindListField(db::TStringField& field, const char* name, const char* fieldName, db::TDataSet& table);

// The three values of the current row through fields of one size, for the
// programs beside the closer that read a list (the closer's own fields are
// the components of its form).
class ListFields {
public:
    ListFields(csvtable::TCsvDataSet& table, int size);
    // The values of kListColumns, in their order.
    std::array<std::string, 3> Values() const;

private:
    std::array<db::TStringField, 3> fields_;
};

}  // namespace app
