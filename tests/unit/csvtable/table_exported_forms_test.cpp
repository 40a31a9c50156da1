// The forms in which other programs write typed values, as each column type
// reads them: cells in quotes, truth words, ISO 8601 date-times, the texts a
// program writes for a missing value, 64-bit integers; and that writing
// keeps the table's own forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "db/date_time_field.h"
#include "db/largeint_field.h"
#include "rtl/date_time.h"
#include "rtl/format_settings.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;

struct CellCase {
    const char* type;  // the type character
    const char* cell;
    // The field's text; nothing: no value.
    std::optional<std::string> text;
};

class ExportedFormsTest : public test::TableTest {
protected:
    // A table of one column V of the type over a file of one row.
    void OpenCell(const std::string& type, const std::string& cell) {
        if (table->Active()) table->CloseTable();
        table->SetCsvFieldDef("V:" + type);
        WriteFile("V\r\n" + cell + "\r\n");
        table->OpenTable();
    }
    std::optional<std::string> Read() {
        const db::TField& field = table->FieldByName("V");
        const std::string text = field.FieldAsString();
        if (text.empty()) return std::nullopt;
        return text;
    }
    rtl::ScopedFormatSettings defaults{rtl::FormatSettings{'.', ',', ':'}};
};

TEST_F(ExportedFormsTest, EachTypeReadsTheFormsProgramsWrite) {
    const CellCase cases[] = {
        // Cells in quotes read as their text between the quotes.
        {"%", "\"12\"", "12"},
        {"%", "\"-7\"", "-7"},
        {"%", "\"\"", std::nullopt},
        {"%", "\"12a\"", std::nullopt},
        {"%", "\"\"\"12\"\"\"", std::nullopt},
        {"&", "\"1.5\"", "1.5"},
        {"&", "\"\"", std::nullopt},
        {"!", "\"1\"", "True"},
        {"@", "\"2024-05-06\"", "2024-05-06 00:00:00"},
        {"#", "\"386D4380\"", "2000-01-01 00:00:00"},
        {"'", "\"9223372036854775807\"", "9223372036854775807"},
        // A quote at one end only is no quoted cell: the text as it stands.
        {"%", "\"12", std::nullopt},
        // Truth words, besides the integers.
        {"!", "True", "True"},
        {"!", "TRUE", "True"},
        {"!", "true", "True"},
        {"!", "False", "False"},
        {"!", "FALSE", "False"},
        {"!", "false", "False"},
        {"!", "\"TRUE\"", "True"},
        {"!", "yes", "False"},
        {"!", "tRUE", "False"},
        {"!", "Tru", "False"},
        {"!", "Trues", "False"},
        {"!", "t", "False"},
        {"!", "0", "False"},
        // ISO 8601: with T, seconds optional, fractions, Z and offsets.
        {"@", "2023-03-28T11:12:15", "2023-03-28 11:12:15"},
        {"@", "2023-03-28T11:12", "2023-03-28 11:12:00"},
        {"@", "2023-03-28T11:12:15Z", "2023-03-28 11:12:15"},
        {"@", "2023-03-28T11:12:15.678Z", "2023-03-28 11:12:15"},
        {"@", "2023-03-28 11:12:15.123456", "2023-03-28 11:12:15"},
        {"@", "2023-03-28T20:12:15+09:00", "2023-03-28 11:12:15"},
        {"@", "2023-03-28T06:12:15-0500", "2023-03-28 11:12:15"},
        {"@", "2023-03-29T01:12:15+14", "2023-03-28 11:12:15"},
        {"@", "2023-03-28T00:30:00+01:00", "2023-03-27 23:30:00"},
        {"@", "2023-03-28T24:00:00", std::nullopt},
        {"@", "2023-02-30T11:12:15", std::nullopt},
        {"@", "2023-03-28T11:12:15Zulu", std::nullopt},
        {"@", "2023-03-28T11:12:15+9:00", std::nullopt},
        {"@", "1899-12-30T00:00:00", std::nullopt},
        // 64-bit integers: both ends, hexadecimal, one beyond.
        {"'", "-9223372036854775808", "-9223372036854775808"},
        {"'", "9223372036854775807", "9223372036854775807"},
        {"'", "9223372036854775808", std::nullopt},
        {"'", "-9223372036854775809", std::nullopt},
        {"'", "3000000000", "3000000000"},
        {"'", "$FFFFFFFFFFFFFFFF", "-1"},
        {"'", "$10000000000000000", std::nullopt},
        {"'", " 42", "42"},
        {"'", "42.0", std::nullopt},
        // The 32-bit column keeps its limits.
        {"%", "3000000000", std::nullopt},
    };
    for (const CellCase& c : cases) {
        OpenCell(c.type, c.cell);
        EXPECT_EQ(Read(), c.text) << c.type << " " << c.cell;
        // Null is a cell whose value text is empty: "" in quotes too.
        EXPECT_EQ(table->FieldByName("V").IsNull(), std::string(c.cell) == "\"\"") << c.type << " " << c.cell;
    }
}

TEST_F(ExportedFormsTest, AnOffsetTurnsTheTimeIntoTheTablesTimeAsTimeZoneCorrectionDoes) {
    table->SetTimeZoneCorrection(9 * 3600);
    OpenCell("@", "2023-03-28T11:12:15Z");
    EXPECT_EQ(Read(), "2023-03-28 20:12:15");
    OpenCell("@", "2023-03-28T11:12:15+02:00");
    EXPECT_EQ(Read(), "2023-03-28 18:12:15");
    // A time without an offset stands as it is written.
    OpenCell("@", "2023-03-28T11:12:15");
    EXPECT_EQ(Read(), "2023-03-28 11:12:15");
    // Fractions are kept to the millisecond.
    OpenCell("@", "2023-03-28T11:12:15.25");
    const rtl::DateTimeParts parts = rtl::DecodeDateTime(table->FieldByName<db::TDateTimeField>("V").AsDateTime());
    EXPECT_EQ(parts.millisecond, 250);
}

TEST_F(ExportedFormsTest, MissingValueTextsReadAsNoValueInTypedColumnsOnly) {
    table->SetMissingValueTexts({"NA", "NaN"});
    table->SetSeparator(';');
    table->SetCsvFieldDef("S;I:%;F:&;B:!;D:@;L:'");
    WriteFile("S;I;F;B;D;L\r\nNA;NA;NaN;NA;\"NA\";NA\r\nNaN;1;2.5;TRUE;2024-05-06;5\r\nna;na;nan;na;na;na\r\n");
    table->SetValidateCellValues(true);
    // The texts named are no values and pass the check; others are checked
    // as ever ("na" is no integer).
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": line 4: Cell \"na\" of column I is not an integer");
    table->SetValidateCellValues(false);
    table->OpenTable();
    EXPECT_EQ(Field("S"), "NA");  // a text column reads every text as itself
    for (const char* name : {"I", "F", "B", "D", "L"}) {
        EXPECT_TRUE(table->FieldByName(name).IsNull()) << name;
        EXPECT_EQ(Field(name), "") << name;
    }
    // Locate finds a missing value as no value.
    EXPECT_TRUE(table->Locate("I", db::Variant()));
    EXPECT_EQ(table->RowNumber(), 0);
    EXPECT_TRUE(table->Locate("L", db::Variant(int64_t{5})));
    EXPECT_EQ(table->RowNumber(), 1);
    // A value whose text is a missing one is not stored: it would read back
    // as no value.
    table->SetMissingValueTexts({"NA", "NaN", "5"});
    table->EditRow();
    EXPECT_EQ(
        MessageOf<csvtable::ECsvDataSetError>([&] { table->FieldByName<db::TLargeintField>("L").SetAsLargeInt(5); }),
        Path() + ": Cannot store this value: the cell \"5\" is one of MissingValueTexts, read as no value");
    table->CancelRow();
}

TEST_F(ExportedFormsTest, WritesKeepTheTablesOwnForms) {
    table->SetCsvFieldDef("B:!,D:@,L:',I:%");
    WriteFile("B,D,L,I\r\n\"TRUE\",2023-03-28T11:12:15Z,\"3000000000\",\"12\"\r\n");
    table->OpenTable();
    table->EditRow();
    table->FieldByName("B").SetFieldAsString(table->FieldByName("B").FieldAsString());
    table->FieldByName("D").SetFieldAsString(table->FieldByName("D").FieldAsString());
    table->FieldByName<db::TLargeintField>("L").SetAsLargeInt(std::numeric_limits<int64_t>::min());
    table->FieldByName("I").SetFieldAsString(table->FieldByName("I").FieldAsString());
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "B,D,L,I\r\n1,2023-03-28 11:12:15,-9223372036854775808,12\r\n");
    // A row read and not changed is written as it was read.
    WriteFile("B,D,L,I\r\n\"TRUE\",2023-03-28T11:12:15Z,\"3000000000\",\"12\"\r\nx,,,\r\n");
    table->OpenTable();
    table->MoveLast();
    table->EditRow();
    table->FieldByName("B").SetFieldAsString("False");
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "B,D,L,I\r\n\"TRUE\",2023-03-28T11:12:15Z,\"3000000000\",\"12\"\r\n0,,,\r\n");
}

TEST_F(ExportedFormsTest, RowsReadTheSixtyFourBitTypeAndKeysCompareItExactly) {
    table->SetCsvFieldDef("ID:',NAME");
    table->SetCsvKeyDef("ID");
    table->SetCsvUniqueKeys(true);
    WriteFile("ID,NAME\r\n9007199254740993,a\r\n9007199254740992,b\r\n");
    table->OpenTable();
    std::vector<int64_t> ids;
    for (const auto& row : table->Rows()) ids.push_back(*row.Get<std::int64_t>("ID"));
    EXPECT_EQ(ids, (std::vector<int64_t>{9007199254740993, 9007199254740992}));
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] {
                  for (const auto& row : table->Rows()) (void)row.Get<std::int32_t>("ID");
              }),
              Path() + ": Column ID holds Largeint values, which cannot be read as std::int32_t");
    // Two identifiers a double cannot tell apart are two keys.
    table->MoveFirst();
    table->EditRow();
    table->FieldByName("NAME").SetFieldAsString("c");
    EXPECT_NO_THROW(table->PostRow());
    EXPECT_TRUE(table->Locate("ID", db::Variant(int64_t{9007199254740992})));
    EXPECT_EQ(table->RowNumber(), 1);
}

TEST_F(ExportedFormsTest, DequoteValueLeavesATextThatIsNoQuotedCellAsItIs) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {{"5003", "5003"}, {"\"5003\"", "5003"}, {"\"", "\""}, {"\"\"", ""},
                 {"\"a", "\"a"},   {"a\"", "a\""},       {"", ""},     {"\"a\"\"b\"", "a\"b"}};
    for (const auto& c : cases) EXPECT_EQ(table->DequoteValue(c.text), c.value) << c.text;
}

}  // namespace
