#pragma once
// The column types of a table, one row per type character. Reading a
// definition entry, choosing the codec of a field, comparing key cells and
// refusing a separator derive from this table, and so do the tests and fuzz
// targets that go through every type. A new type is a row here, its codec
// (csv_value_codec.h) and, for a value of a new kind, its field class.
#include <cstdint>

#include "csvtable/csv_columns.h"
#include "csvtable/csv_value_codec.h"
#include "db/field_types.h"

namespace csvtable {

// How the key cells of a column compare (row comparison and unique keys), on
// their texts, after CaseInsensitive's upper-casing.
enum class CsvComparison : uint8_t {
    // Byte by byte, unsigned; a prefix is the smaller.
    Bytes,
    // As numbers, equal within a tolerance; a text that is no number counts
    // as one fixed low number.
    Numbers,
};

struct CsvColumnType {
    // The byte after the mark of a definition entry ("COUNT:%"): one below
    // "A" and not NUL, as a byte from "A" up there makes a text column and
    // NUL is what a mark at the end reads as.
    char character;
    // The framework field type of the column's field definition; its field
    // class comes with it.
    db::TFieldType fieldType;
    CsvColumnKind kind;
    // How the cell text turns into the field's value and back.
    const CsvValueCodec& (*codec)();
    CsvComparison comparison;
    // The text after the character is the column's length ("NAME:$20"); a
    // type without one has length 0.
    bool hasLength;
};

// In the order of the engine's guide.
inline constexpr CsvColumnType kCsvColumnTypes[] = {
    {'$', db::TFieldType::ftString, CsvColumnKind::Text, TextValueCodec, CsvComparison::Bytes, true},
    {'%', db::TFieldType::ftInteger, CsvColumnKind::NumberOrTruth, IntegerValueCodec, CsvComparison::Numbers, false},
    {'&', db::TFieldType::ftFloat, CsvColumnKind::NumberOrTruth, FloatValueCodec, CsvComparison::Numbers, false},
    {'!', db::TFieldType::ftBoolean, CsvColumnKind::NumberOrTruth, BooleanValueCodec, CsvComparison::Numbers, false},
    {'@', db::TFieldType::ftDateTime, CsvColumnKind::DateTimeText, DateTimeTextValueCodec, CsvComparison::Bytes, false},
    {'#', db::TFieldType::ftDateTime, CsvColumnKind::DateTimeHex, HexTimeValueCodec, CsvComparison::Bytes, false},
    {'-', db::TFieldType::ftDateTime, CsvColumnKind::DateTimeHexCorrected, CorrectedHexTimeValueCodec,
     CsvComparison::Bytes, false},
};

// The row of a type character; null for any other byte.
constexpr const CsvColumnType* ColumnTypeOfCharacter(char character) {
    for (const CsvColumnType& type : kCsvColumnTypes) {
        if (type.character == character) return &type;
    }
    return nullptr;
}

// The row of a field of that type on a column of that kind: the one row of
// the field type, whatever the kind; where several rows share the field type
// (the date-times), the one of the kind. Null when there is none.
constexpr const CsvColumnType* ColumnTypeOfField(db::TFieldType fieldType, CsvColumnKind kind) {
    const CsvColumnType* only = nullptr;
    int count = 0;
    const CsvColumnType* ofKind = nullptr;
    for (const CsvColumnType& type : kCsvColumnTypes) {
        if (type.fieldType != fieldType) continue;
        only = &type;
        ++count;
        if (type.kind == kind) ofKind = &type;
    }
    return count == 1 ? only : ofKind;
}

// The text type: the one of ftString fields, which a bare name and a letter
// after the mark define as well.
constexpr const CsvColumnType& TextColumnType() {
    return *ColumnTypeOfField(db::TFieldType::ftString, CsvColumnKind::Text);
}

// How the key cells of a column of that kind compare: as every row of the
// kind says; byte by byte for a kind no row has.
constexpr CsvComparison ComparisonOf(CsvColumnKind kind) {
    for (const CsvColumnType& type : kCsvColumnTypes) {
        if (type.kind == kind) return type.comparison;
    }
    return CsvComparison::Bytes;
}

}  // namespace csvtable
