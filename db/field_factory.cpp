// The field object of a definition, of the class its type asks for.
#include "db/field_factory.h"

#include "db/boolean_field.h"
#include "db/database_error.h"
#include "db/date_time_field.h"
#include "db/float_field.h"
#include "db/integer_field.h"
#include "db/string_field.h"
#include "rtl/format.h"

namespace db {

std::unique_ptr<TField> CreateFieldForDef(const TFieldDef& def) {
    std::unique_ptr<TField> field;
    switch (def.DataType()) {
        case TFieldType::ftString: field = std::make_unique<TStringField>(def.Size()); break;
        case TFieldType::ftInteger: field = std::make_unique<TIntegerField>(); break;
        case TFieldType::ftFloat: field = std::make_unique<TFloatField>(); break;
        case TFieldType::ftBoolean: field = std::make_unique<TBooleanField>(); break;
        case TFieldType::ftDateTime: field = std::make_unique<TDateTimeField>(); break;
        case TFieldType::ftUnknown:
            throw EDatabaseError(rtl::Format("Field '%s' is of an unknown type", def.Name().c_str()));
    }
    field->SetFieldName(def.Name());
    return field;
}

}  // namespace db
