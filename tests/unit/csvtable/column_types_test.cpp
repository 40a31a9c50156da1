// Every row of the engine's table of column types, through the table: the
// column its character defines, the values its field keeps through a save,
// how its key cells compare; and the separators the types rule out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "csvtable/columns/types.h"
#include "csvtable/format/record_cells.h"
#include "rtl/format_settings.h"
#include "table_fixture.h"

namespace {

using test::MessageOf;

// A value of a field of that type as its field writes and reads it as text.
std::string SampleText(db::TFieldType type) {
    switch (type) {
        case db::TFieldType::ftString: return "a, \"quoted\" text";
        case db::TFieldType::ftInteger: return "-2147483648";
        case db::TFieldType::ftLargeint: return "-9223372036854775808";
        case db::TFieldType::ftFloat: return "-1.25";
        case db::TFieldType::ftBoolean: return "True";
        case db::TFieldType::ftDateTime: return "2005-01-31 12:34:56";
        case db::TFieldType::ftUnknown: break;
    }
    return "no field type";
}

csvtable::TCsvRowRecord Row(const std::string& line) {
    csvtable::TCsvRowRecord record;
    std::memset(&record, 0, sizeof record);
    csvtable::SplitCsvLine(line, ',', record, true, false);
    return record;
}

class ColumnTypesTest : public test::TableTest {
protected:
    rtl::ScopedFormatSettings defaults{rtl::FormatSettings{'.', ',', ':'}};
};

TEST_F(ColumnTypesTest, EveryTypeDefinesItsColumnKeepsItsValuesAndComparesItsKeys) {
    // Corrected times then differ from the stored ones.
    table->SetTimeZoneCorrection(32400);
    for (const csvtable::CsvColumnType& type : csvtable::kCsvColumnTypes) {
        SCOPED_TRACE(std::string("type ") + type.character);
        table->SetCsvFieldDef(std::string("V:") + type.character + "20");
        WriteFile("V\r\n");
        table->OpenTable();
        const csvtable::TCsvColumnRecord& column = table->Columns()[0];
        EXPECT_EQ(column.Kind, type.kind);
        EXPECT_EQ(column.FieldDef->DataType(), type.fieldType);
        EXPECT_EQ(column.FieldDef->Size(), type.hasLength ? 20 : 0);
        // Numbers equal within 0.02 are equal keys; as bytes they differ.
        const bool equal = table->CompareColumnText(column, Row("1.00"), Row("1.01")) == 0;
        EXPECT_EQ(equal, type.comparison != csvtable::CsvComparison::Bytes);
        // 64-bit integers compare exactly, beyond what a double tells apart.
        const bool wideEqual = table->CompareColumnText(column, Row("9007199254740993"), Row("9007199254740992")) == 0;
        EXPECT_EQ(wideEqual, type.comparison == csvtable::CsvComparison::Numbers);

        const std::string value = SampleText(type.fieldType);
        table->AppendRow();
        table->Fields(0).SetFieldAsString(value);
        table->PostRow();
        EXPECT_EQ(table->Fields(0).FieldAsString(), value);
        table->CloseTable();
        table->OpenTable();
        EXPECT_EQ(table->Fields(0).FieldAsString(), value) << ReadFile();
        table->CloseTable();
    }
}

TEST_F(ColumnTypesTest, SeparatorsRefuseTheFormatBytesAndEveryTypeCharacter) {
    // NUL, backspace, LF, form feed, CR, the quote, the apostrophe, the
    // backslash and "^".
    const std::string formatBytes("\0\b\n\f\r\"'\\^", 9);
    for (int code = 0; code < 256; ++code) {
        const char byte = static_cast<char>(code);
        const bool refused = formatBytes.find(byte) != std::string::npos || csvtable::ColumnTypeOfCharacter(byte);
        table->SetSeparator(byte == ';' ? ',' : ';');
        const char before = table->Separator();
        if (!refused) {
            table->SetSeparator(byte);
            EXPECT_EQ(table->Separator(), byte) << code;
            continue;
        }
        char shown[8];
        std::snprintf(shown, sizeof shown, code < 32 ? "#%.2d" : "%c", code);
        EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->SetSeparator(byte); }),
                  std::string("Invalid separator character (") + shown + ")")
            << code;
        EXPECT_EQ(table->Separator(), before) << code;
    }
}

}  // namespace
