#pragma once
// The kinds of values a field can hold and where a field's value lives.
#include <cstdint>
#include <string>

namespace db {

enum class TFieldType : uint8_t { ftUnknown, ftString, ftInteger, ftBoolean, ftFloat, ftDateTime };

// Data fields live in the table's rows; calculated and lookup fields in the
// calculated-field area of each record buffer.
enum class TFieldKind : uint8_t { fkData, fkCalculated, fkLookup };

const char* FieldTypeName(TFieldType type);
// The field class that holds values of the type: "db::TIntegerField", ...
const char* FieldClassName(TFieldType type);

// The widest text field the framework holds. A table line can never fill
// more; a size beyond it (or below 0) is a faulty definition, refused before
// any buffer is made for it.
inline constexpr int kMaxStringFieldSize = 8192;

// Raises EDatabaseError "Invalid size %d of field '%s'" when a field of that
// type cannot have that size.
void CheckFieldSize(TFieldType type, int size, const std::string& fieldName);

}  // namespace db
