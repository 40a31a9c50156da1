// The field object of a definition, of the class its type asks for.
#include "db/field_factory.h"

#include "db/database_error.h"
#include "rtl/format.h"

namespace db {

std::unique_ptr<TField> CreateFieldForDef(const TFieldDef& def) {
    const FieldTypeRow& row = FieldTypeRowOf(def.DataType());
    if (!row.make) throw EDatabaseError(rtl::Format("Field '%s' is of an unknown type", def.Name().c_str()));
    std::unique_ptr<TField> field = row.make(def.Size());
    field->SetFieldName(def.Name());
    return field;
}

}  // namespace db
