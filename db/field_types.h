#pragma once
// The kinds of values a field can hold, each described once in the table of
// field types below, and where a field's value lives. Names in messages, the
// field a definition makes, the bytes of a value and the sizes a definition
// may give derive from the table; field_types.cpp checks it as it compiles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace db {

class TField;

enum class TFieldType : uint8_t { ftUnknown, ftString, ftInteger, ftBoolean, ftFloat, ftDateTime, ftLargeint };

// Data fields live in the table's rows; calculated and lookup fields in the
// calculated-field area of each record buffer.
enum class TFieldKind : uint8_t { fkData, fkCalculated, fkLookup };

// The widest text field the framework holds. A table's longest record can
// never fill more; a size beyond it (or below 0) is a faulty definition,
// refused before any buffer is made for it.
inline constexpr int kMaxStringFieldSize = 32767;

// A field of the class, for a definition of that size; each is defined with
// its class.
std::unique_ptr<TField> MakeStringField(int size);
std::unique_ptr<TField> MakeIntegerField(int size);
std::unique_ptr<TField> MakeBooleanField(int size);
std::unique_ptr<TField> MakeFloatField(int size);
std::unique_ptr<TField> MakeDateTimeField(int size);
std::unique_ptr<TField> MakeLargeintField(int size);

struct FieldTypeRow {
    TFieldType type;
    // The type in messages: "Integer".
    const char* name;
    // The class of its fields in messages: "db::TIntegerField".
    const char* className;
    // What the field factory calls for a definition of the type; null for a
    // type no field is made of.
    std::unique_ptr<TField> (*make)(int size);
    // Bytes of a value in its data form; for a type with a size, the bytes
    // beyond the size (a text's terminating zero).
    int dataSize;
    // Whether a definition gives the field its size (0 to
    // kMaxStringFieldSize bytes); every other type has size 0.
    bool hasSize;
};

// One row per TFieldType value, in the enum's order.
inline constexpr FieldTypeRow kFieldTypes[] = {
    {TFieldType::ftUnknown, "Unknown", "field of unknown type", nullptr, 0, false},
    {TFieldType::ftString, "String", "db::TStringField", MakeStringField, 1, true},
    {TFieldType::ftInteger, "Integer", "db::TIntegerField", MakeIntegerField, sizeof(int32_t), false},
    {TFieldType::ftBoolean, "Boolean", "db::TBooleanField", MakeBooleanField, sizeof(int16_t), false},
    {TFieldType::ftFloat, "Float", "db::TFloatField", MakeFloatField, sizeof(double), false},
    {TFieldType::ftDateTime, "DateTime", "db::TDateTimeField", MakeDateTimeField, sizeof(double), false},
    {TFieldType::ftLargeint, "Largeint", "db::TLargeintField", MakeLargeintField, sizeof(int64_t), false},
};

inline constexpr size_t kFieldTypeCount = sizeof kFieldTypes / sizeof kFieldTypes[0];

// The row of the type; the ftUnknown row for a value beyond the table.
constexpr const FieldTypeRow& FieldTypeRowOf(TFieldType type) {
    const auto index = static_cast<size_t>(type);
    return index < kFieldTypeCount ? kFieldTypes[index] : kFieldTypes[0];
}

constexpr const char* FieldTypeName(TFieldType type) { return FieldTypeRowOf(type).name; }
// The field class that holds values of the type: "db::TIntegerField", ...
constexpr const char* FieldClassName(TFieldType type) { return FieldTypeRowOf(type).className; }
// Bytes of a value of the type in its data form, for a field of that size.
constexpr int FieldDataSize(TFieldType type, int size) {
    const FieldTypeRow& row = FieldTypeRowOf(type);
    return row.dataSize + (row.hasSize ? size : 0);
}

// Raises EDatabaseError "Invalid size %d of field '%s'" when a field of that
// type cannot have that size.
void CheckFieldSize(TFieldType type, int size, const std::string& fieldName);

}  // namespace db
