// What the table of column types must hold for the lookups over it to be
// sound, checked as it compiles; and the codec choice it gives, from a
// lookup made as it compiles.
#include "csvtable/columns/types.h"

#include <array>
#include <cstddef>

namespace csvtable {

namespace {

// Each character can follow a mark (see CsvColumnType::character) and leads
// to its own row.
constexpr bool CharactersAreReadable() {
    for (const CsvColumnType& type : kCsvColumnTypes) {
        if (type.character == '\0' || static_cast<unsigned char>(type.character) >= 'A') return false;
        if (ColumnTypeOfCharacter(type.character) != &type) return false;
    }
    return true;
}

// A bare name and a letter after the mark give the text type, and an ftString
// field takes the text codec on a column of any kind.
constexpr bool OneTextType() {
    int count = 0;
    for (const CsvColumnType& type : kCsvColumnTypes) count += type.fieldType == db::TFieldType::ftString ? 1 : 0;
    return count == 1;
}

// The framework makes no field of an unknown type, and a field type shared
// by several rows takes its codec by the column's kind.
constexpr bool FieldTypesLeadToOneRow() {
    for (const CsvColumnType& type : kCsvColumnTypes) {
        if (type.fieldType == db::TFieldType::ftUnknown) return false;
        if (ColumnTypeOfField(type.fieldType, type.kind) != &type) return false;
    }
    return true;
}

// A column record knows its kind, not its row.
constexpr bool KindsCompareAlike() {
    for (const CsvColumnType& type : kCsvColumnTypes) {
        if (ComparisonOf(type.kind) != type.comparison) return false;
    }
    return true;
}

// A kind, from the first (Text) to the last before Count, is a kind of some
// row: one added to CsvColumnKind without its row fails here.
constexpr bool EveryKindHasARow() {
    for (auto kind = static_cast<size_t>(CsvColumnKind::Text); kind < static_cast<size_t>(CsvColumnKind::Count);
         ++kind) {
        bool found = false;
        for (const CsvColumnType& type : kCsvColumnTypes)
            found = found || type.kind == static_cast<CsvColumnKind>(kind);
        if (!found) return false;
    }
    return true;
}

// The row of every field type and kind, looked up by CodecFor on each field
// read and write: made once as the program compiles.
constexpr size_t kFieldTypeCount = db::kFieldTypeCount;
constexpr size_t kKindCount = static_cast<size_t>(CsvColumnKind::Count);
using RowsByFieldAndKind = std::array<std::array<const CsvColumnType*, kKindCount>, kFieldTypeCount>;

constexpr RowsByFieldAndKind MakeRowsByFieldAndKind() {
    RowsByFieldAndKind rows{};
    for (size_t type = 0; type < kFieldTypeCount; ++type) {
        for (size_t kind = 0; kind < kKindCount; ++kind) {
            rows[type][kind] = ColumnTypeOfField(static_cast<db::TFieldType>(type), static_cast<CsvColumnKind>(kind));
        }
    }
    return rows;
}

constexpr RowsByFieldAndKind kRowsByFieldAndKind = MakeRowsByFieldAndKind();

// Every row lies within the lookup's bounds (a field type or kind added
// after the last one above fails here) and is found there.
constexpr bool LookupHoldsEveryRow() {
    for (const CsvColumnType& type : kCsvColumnTypes) {
        const auto fieldType = static_cast<size_t>(type.fieldType);
        const auto kind = static_cast<size_t>(type.kind);
        if (fieldType >= kFieldTypeCount || kind >= kKindCount) return false;
        if (kRowsByFieldAndKind[fieldType][kind] != &type) return false;
    }
    return true;
}

static_assert(CharactersAreReadable(), "a type character that repeats, is NUL or is a byte from \"A\" up");
static_assert(OneTextType(), "not exactly one column type of ftString fields");
static_assert(FieldTypesLeadToOneRow(), "a column type of ftUnknown, or two of one field type and one kind");
static_assert(KindsCompareAlike(), "column types of one kind that compare otherwise");
static_assert(EveryKindHasARow(), "a column kind that no column type has");
static_assert(LookupHoldsEveryRow(), "a field type or kind beyond the codec lookup's bounds");

}  // namespace

bool HasCodecFor(db::TFieldType type, CsvColumnKind kind) {
    const auto fieldType = static_cast<size_t>(type);
    const auto kindIndex = static_cast<size_t>(kind);
    return fieldType < kFieldTypeCount && kindIndex < kKindCount && kRowsByFieldAndKind[fieldType][kindIndex];
}

const CsvValueCodec* CodecFor(db::TFieldType type, CsvColumnKind kind) {
    const auto fieldType = static_cast<size_t>(type);
    const auto kindIndex = static_cast<size_t>(kind);
    if (fieldType >= kFieldTypeCount || kindIndex >= kKindCount) return nullptr;
    const CsvColumnType* columnType = kRowsByFieldAndKind[fieldType][kindIndex];
    return columnType ? &columnType->codec() : nullptr;
}

}  // namespace csvtable
