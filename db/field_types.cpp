// The framework's field types: their names, their field classes, the sizes they allow.
#include "db/field_types.h"

#include "db/database_error.h"
#include "rtl/format.h"

namespace db {

const char* FieldTypeName(TFieldType type) {
    switch (type) {
        case TFieldType::ftString: return "String";
        case TFieldType::ftInteger: return "Integer";
        case TFieldType::ftBoolean: return "Boolean";
        case TFieldType::ftFloat: return "Float";
        case TFieldType::ftDateTime: return "DateTime";
        case TFieldType::ftUnknown: break;
    }
    return "Unknown";
}

const char* FieldClassName(TFieldType type) {
    switch (type) {
        case TFieldType::ftString: return "db::TStringField";
        case TFieldType::ftInteger: return "db::TIntegerField";
        case TFieldType::ftBoolean: return "db::TBooleanField";
        case TFieldType::ftFloat: return "db::TFloatField";
        case TFieldType::ftDateTime: return "db::TDateTimeField";
        case TFieldType::ftUnknown: break;
    }
    return "field of unknown type";
}

void CheckFieldSize(TFieldType type, int size, const std::string& fieldName) {
    if (type != TFieldType::ftString) return;
    if (size < 0 || size > kMaxStringFieldSize) {
        throw EDatabaseError(rtl::Format("Invalid size %d of field '%s'", size, fieldName.c_str()));
    }
}

}  // namespace db
