#pragma once
// The kinds of values a field can hold and where a field's value lives.
#include <cstdint>

namespace db {

enum class TFieldType : uint8_t { ftUnknown, ftString, ftInteger, ftBoolean, ftFloat, ftDateTime };

// Data fields live in the table's rows; calculated and lookup fields in the
// calculated-field area of each record buffer.
enum class TFieldKind : uint8_t { fkData, fkCalculated, fkLookup };

const char* FieldTypeName(TFieldType type);

}  // namespace db
