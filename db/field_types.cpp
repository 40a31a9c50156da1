// What the table of field types must hold for the lookups over it to be
// sound, checked as it compiles; and the sizes it allows.
#include "db/field_types.h"

#include <string_view>

#include "db/database_error.h"
#include "rtl/format.h"

namespace db {

namespace {

// Every value of TFieldType. A value added to the enum fails to compile here
// (-Wswitch) until it is listed, and then below until its row is in the table.
constexpr bool Enumerated(TFieldType type) {
    switch (type) {
        case TFieldType::ftUnknown:
        case TFieldType::ftString:
        case TFieldType::ftInteger:
        case TFieldType::ftBoolean:
        case TFieldType::ftFloat:
        case TFieldType::ftDateTime:
        case TFieldType::ftLargeint: return true;
    }
    return false;
}

// FieldTypeRowOf indexes the table by the enum's value.
constexpr bool OneRowPerTypeInOrder() {
    for (size_t value = 0; value <= UINT8_MAX; ++value) {
        const bool hasRow = value < kFieldTypeCount;
        if (Enumerated(static_cast<TFieldType>(value)) != hasRow) return false;
        if (hasRow && kFieldTypes[value].type != static_cast<TFieldType>(value)) return false;
    }
    return true;
}

constexpr bool SameText(const char* a, const char* b) { return std::string_view(a) == std::string_view(b); }

// Messages tell the types and classes apart by name.
constexpr bool NamesUnique() {
    for (size_t i = 0; i < kFieldTypeCount; ++i) {
        if (kFieldTypes[i].name[0] == '\0' || kFieldTypes[i].className[0] == '\0') return false;
        for (size_t j = 0; j < i; ++j) {
            if (SameText(kFieldTypes[i].name, kFieldTypes[j].name)) return false;
            if (SameText(kFieldTypes[i].className, kFieldTypes[j].className)) return false;
        }
    }
    return true;
}

// Only ftUnknown has no data. A value of any other type takes 1 to 64 bytes
// beyond its size (a type without a size has at least one byte to hold, a
// 16-byte identifier as much as a number; a text, its terminating zero).
// That each of those has its maker is the factory test's to check: with the
// undefined-behaviour sanitizer g++ does not compare a function's address
// with null while it compiles.
constexpr bool SizesSane() {
    for (const FieldTypeRow& row : kFieldTypes) {
        const bool unknown = row.type == TFieldType::ftUnknown;
        if (unknown ? row.dataSize != 0 || row.hasSize : row.dataSize < 1 || row.dataSize > 64) return false;
    }
    return true;
}

static_assert(OneRowPerTypeInOrder(), "a field type without its row, or rows out of the enum's order");
static_assert(NamesUnique(), "two field types or field classes of one name, or an empty name");
static_assert(SizesSane(), "a data size out of range");

}  // namespace

void CheckFieldSize(TFieldType type, int size, const std::string& fieldName) {
    if (!FieldTypeRowOf(type).hasSize) return;
    if (size < 0 || size > kMaxStringFieldSize) {
        throw EDatabaseError(rtl::Format("Invalid size %d of field '%s'", size, fieldName.c_str()));
    }
}

}  // namespace db
