#include "db/field_factory.h"

#include "db/database_error.h"
#include "db/string_field.h"
#include "rtl/format.h"

namespace db {

std::unique_ptr<TField> CreateFieldForDef(const TFieldDef& def) {
    std::unique_ptr<TField> field;
    switch (def.DataType()) {
        case TFieldType::ftString: field = std::make_unique<TStringField>(def.Size()); break;
        default:
            throw EDatabaseError(rtl::Format("Field '%s' is of an unknown type", def.Name().c_str()));
    }
    field->SetFieldName(def.Name());
    return field;
}

}  // namespace db
