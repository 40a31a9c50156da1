#pragma once
// The column types of a table, one row per type character. Reading a
// definition entry, choosing the codec of a field, comparing key cells and
// refusing a separator derive from this table, and so do the tests and fuzz
// targets that go through every type.
//
// A new column type whose values an existing field class holds (a new text
// form of a date-time, say) touches these files, each named by the build or
// a test when forgotten (the paths are from the top of the source tree):
//   1. csvtable/csv_columns.h: its kind, a CsvColumnKind value above Count,
//      from which the codec lookup's bound derives
//      (csvtable/columns/types.cpp's static_asserts name a kind no row has);
//   2. csvtable/columns/types.h: its row, last in this table, with a
//      character below "A" that no row has (csvtable/columns/types.cpp's
//      static_asserts check it); last, because the property test and the
//      fuzz targets draw types by their place here, and older inputs must
//      keep their choices;
//   3. csvtable/columns/value_codec.h and csvtable/columns/value_codec.cpp:
//      its codec, unless an existing one reads its cells (the row names the
//      codec, so the compiler asks for it);
//   4. docs/engine.md: its row in the guide's table of entries and its
//      character in the separator rule (engine_guide_column_types fails
//      without them), and, by hand, its rows in the tables of what
//      row.Get<T> reads and of each type's texts;
//   5. tests/property/table_round_trip.cpp: the property test's writer, the
//      values it writes of the kind (-Wswitch names the switch on the kind);
//   6. tests/fuzz/fuzz_open_walk.dict and tests/fuzz/make_open_walk_seeds.py,
//      then the seeds made again by running the script, which rewrites
//      tests/fuzz/corpus/fuzz_open_walk/extended_header_info_every_type
//      (fuzz_inputs_test names the dictionary and the seed).
// That is 7 files with an existing codec, 9 with a new one.
//
// A column type of a new field class (a 16-byte identifier, say) adds, in the
// order the build meets them:
//   7. db/<name>_field.h and db/<name>_field.cpp: the class, and its maker
//      (Make<Name>Field) beside it; the class's TField(TFieldType::...) names
//      the missing type;
//   8. db/CMakeLists.txt: the source and the public header (the link of
//      every program fails on the maker while the source is not built);
//   9. db/field_types.h: the enum's value, the maker's declaration and the
//      row in kFieldTypes; db/field_types.cpp, where -Wswitch names the
//      value until it is listed, then a static_assert the missing row (a
//      value is 1 to 64 bytes);
//  10. the tests' own values of each field type, named by -Wswitch:
//      tests/unit/csvtable/column_types_test.cpp (a sample text),
//      tests/property/table_round_trip.cpp (the writer's random values of
//      the field type, beside step 5) and tests/fuzz/open_walk_fuzzer.cpp
//      (the value locate is given).
// With a new codec that is 9 + 2 + 1 + 2 + 2 = 16 files, of which the
// framework's are 5 (the class's two, the build's, field_types' two); names in
// messages, the factory, data sizes and the sizes a definition allows need
// nothing more. Every path here is checked to exist
// (tests/docs/column_type_recipe_test.cpp).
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
