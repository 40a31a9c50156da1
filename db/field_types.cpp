#include "db/field_types.h"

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

}  // namespace db
