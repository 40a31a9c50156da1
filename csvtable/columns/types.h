#pragma once
// The column types of a table, one row per type character. Reading a
// definition entry, choosing the codec of a field, comparing key cells and
// refusing a separator derive from this table, and so do the tests and fuzz
// targets that go through every type.
//
// A new column type whose values an existing field class holds (a new text
// form of a date-time, say) touches, each file named when forgotten:
//   1. this table: its row (columns/types.cpp's static_asserts check it);
//   2. columns/value_codec.h and .cpp: its codec, unless an existing one reads
//      its cells (the row names the codec, so the compiler asks for it);
//   3. docs/engine.md: its row in the guide's table of column types
//      (engine_guide_column_types fails without it);
//   4. tests/fuzz/fuzz_open_walk.dict and tests/fuzz/make_open_walk_seeds.py,
//      then the seeds made again: fuzz_inputs_test names both.
// That is 4 files with an existing codec, 6 with a new one.
//
// A column type of a new field class (a 16-byte identifier, say) adds, in the
// order the build meets them:
//   5. db/<name>_field.h and .cpp: the class, and its maker (Make<Name>Field)
//      beside it; the class's TField(TFieldType::...) names the missing type;
//   6. db/CMakeLists.txt: the source and the public header (the link of
//      every program fails on the maker while the source is not built);
//   7. db/field_types.h: the enum's value, the maker's declaration and the
//      row in kFieldTypes; db/field_types.cpp, where -Wswitch names the
//      value until it is listed, then a static_assert the missing row (a
//      value is 1 to 64 bytes);
//   8. the tests' own values of each type, named by -Wswitch:
//      tests/unit/csvtable/column_types_test.cpp (a sample text),
//      tests/property/table_round_trip.cpp (random values to write) and
//      tests/fuzz/open_walk_fuzzer.cpp (the value locate is given).
// With a new codec that is 6 + 2 + 1 + 2 + 3 = 14 files, of which the
// framework's are 5 (the class's two, the build's, field_types' two); names in
// messages, the factory, data sizes and the sizes a definition allows need
// nothing more.
#include <cstdint>

#include "csvtable/columns/value_codec.h"
#include "csvtable/csv_columns.h"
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
    // As 64-bit integers, exactly (no tolerance would tell two identifiers
    // above 2^53 apart); a text that is no integer compares as Numbers do.
    Integers,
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
    // The apostrophe, which could never separate cells, so that no separator
    // a table may have becomes a type character.
    {'\'', db::TFieldType::ftLargeint, CsvColumnKind::LargeInteger, LargeintValueCodec, CsvComparison::Integers, false},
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
