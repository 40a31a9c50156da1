/*
 * Checks how typed fields turn cell text into values and values back into cell text. A case writes
 * a file with one row, opens it and reads a field; for the way back it edits the field, posts, and
 * looks at the text in the saved file. Both directions depend on the format settings in force and
 * on the table's separator, so the fixture fixes both and some cases replace them. A cell that
 * does not convert is not null, because only an empty cell is.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "db/boolean_field.h"
#include "db/date_time_field.h"
#include "db/float_field.h"
#include "db/integer_field.h"
#include "rtl/date_time.h"
#include "rtl/format_settings.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

constexpr const char* kTypedDef = "I:%;F:&;B:!;D:@;H:#;Z:-;S";

// A table of one row whose cells the test writes; ";" separates the cells,
// so that number texts with commas stay in one cell.
class TypedTest : public test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        table->SetSeparator(';');
        table->SetCsvFieldDef(kTypedDef);
    }
    void OpenRow(const std::string& row) {
        // Closing comes before writing, since closing a changed table saves it and would overwrite
        // the new file with the old row.
        if (table->Active()) table->CloseTable();
        WriteFile("I;F;B;D;H;Z;S\r\n" + row + "\r\n");
        table->OpenTable();
    }
    db::TIntegerField& I() { return dynamic_cast<db::TIntegerField&>(table->FieldByName("I")); }
    db::TFloatField& F() { return dynamic_cast<db::TFloatField&>(table->FieldByName("F")); }
    db::TBooleanField& B() { return dynamic_cast<db::TBooleanField&>(table->FieldByName("B")); }
    db::TDateTimeField& D() { return dynamic_cast<db::TDateTimeField&>(table->FieldByName("D")); }
    db::TDateTimeField& H() { return dynamic_cast<db::TDateTimeField&>(table->FieldByName("H")); }
    db::TDateTimeField& Z() { return dynamic_cast<db::TDateTimeField&>(table->FieldByName("Z")); }
    // The stored text of a cell of the row (physical column).
    std::string Cell(int column) {
        // Closing saves a posted change, so the text comes from the file and not from memory; the
        // table stays closed afterwards. The search skips the header, then one ";" per column: in
        // ";1E-5;;;;;" column 1 begins at 1 and ends before the ";" at 5. Quotes are not
        // interpreted, so a cell holding ";" would be cut short.
        table->CloseTable();
        const std::string content = ReadFile();
        const std::string row = content.substr(content.find("\r\n") + 2);
        size_t begin = 0;
        for (int i = 0; i < column; ++i) begin = row.find(';', begin) + 1;
        return row.substr(begin, row.find_first_of(";\r", begin) - begin);
    }
    static double At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        // The result is dereferenced unchecked, so the parts must form a valid date and time.
        return *rtl::TryEncodeDateTime(y, mo, d, h, mi, s, 0);
    }
    // Keeps the expected texts independent of the machine's locale. Cases for a decimal comma put
    // their own settings over these.
    rtl::ScopedFormatSettings defaults{rtl::FormatSettings{'.', ',', ':'}};
};

TEST_F(TypedTest, IntegerCells) {
    const struct {
        const char* cell;
        std::optional<int32_t> value;
    } cases[] = {{"12", 12},
                 {"-7", -7},
                 {"$1F", 31},
                 {" 5", 5},
                 {"12.5", std::nullopt},
                 {"1e3", std::nullopt},
                 {"2147483648", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) {
        OpenRow(std::string(c.cell) + ";;;;;;");
        if (c.value) {
            EXPECT_EQ(I().AsInteger(), *c.value) << c.cell;
        } else {
            // An empty text stands for no value here. "2147483648" is one more than a 32-bit
            // integer can hold, and it is refused rather than wrapped round.
            EXPECT_EQ(I().FieldAsString(), "") << c.cell;
        }
    }
    OpenRow(";;;;;;");
    EXPECT_TRUE(I().IsNull());
    // Asked only whether it has a value, a cell that does not convert says yes.
    OpenRow("abc;;;;;;");
    EXPECT_FALSE(I().IsNull());
    EXPECT_EQ(I().FieldAsString(), "");
    table->EditRow();
    I().SetAsInteger(-12);
    table->PostRow();
    EXPECT_EQ(Cell(0), "-12");
}

TEST_F(TypedTest, FloatCellsInTheDefaultLocale) {
    OpenRow(";1.5;;;;;");
    EXPECT_EQ(F().AsFloat(), 1.5);
    // A thousands separator is not accepted, even though it is the one of the current settings.
    OpenRow(";1,234.5;;;;;");
    EXPECT_TRUE(F().FieldAsString().empty());
    table->EditRow();
    F().SetAsFloat(0.00001);
    table->PostRow();
    EXPECT_EQ(Cell(1), "1E-5");
}

TEST_F(TypedTest, FloatCellsInACommaDecimalLocale) {
    rtl::ScopedFormatSettings comma(rtl::FormatSettings{',', '.', ':'});
    // Both the point and the locale's comma are read as the decimal separator, but a write uses
    // the comma. It does not split the cell because the table separates with ";".
    for (const char* cell : {"1.5", "1,5"}) {
        OpenRow(std::string(";") + cell + ";;;;;");
        EXPECT_EQ(F().AsFloat(), 1.5) << cell;
    }
    table->EditRow();
    F().SetAsFloat(2.5);
    table->PostRow();
    EXPECT_EQ(Cell(1), "2,5");
}

TEST_F(TypedTest, AFloatNeverSplitsItsCellWhenTheDecimalSeparatorIsTheTables) {
    rtl::ScopedFormatSettings comma(rtl::FormatSettings{',', '.', ':'});
    table->SetSeparator(',');
    // The definition is given again with commas to match the new separator. Stored bare, 2.5 would
    // become "2,5", fill both F and B and push "tail" out of S, so the check on S shows that the
    // row kept its shape.
    table->SetCsvFieldDef("I:%,F:&,B:!,D:@,H:#,Z:-,S");
    WriteFile("I,F,B,D,H,Z,S\r\n,,,,,,tail\r\n");
    table->OpenTable();
    table->EditRow();
    F().SetAsFloat(2.5);
    table->PostRow();
    table->CloseTable();
    table->OpenTable();
    EXPECT_EQ(F().AsFloat(), 2.5);
    EXPECT_EQ(Field("S"), "tail");
}

TEST_F(TypedTest, BooleanCells) {
    const struct {
        const char* cell;
        bool value;
    } cases[] = {{"1", true}, {"-1", true}, {"7", true}, {"0", false}, {"true", true}, {"abc", false}, {"yes", false}};
    // Integers other than 0 are true. Texts that are neither a number nor "true" give false and
    // still do not count as null.
    for (const auto& c : cases) {
        OpenRow(std::string(";;") + c.cell + ";;;;");
        EXPECT_FALSE(B().IsNull()) << c.cell;
        EXPECT_EQ(B().AsBoolean(), c.value) << c.cell;
    }
    OpenRow(";;;;;;");
    EXPECT_TRUE(B().IsNull());
    table->EditRow();
    B().SetAsBoolean(true);
    table->PostRow();
    EXPECT_EQ(Cell(2), "1");
    OpenRow(";;;;;;");
    table->EditRow();
    B().SetAsBoolean(false);
    table->PostRow();
    EXPECT_EQ(Cell(2), "0");
}

TEST_F(TypedTest, DateTimeTextCells) {
    OpenRow(";;;2005/01/31 12:34:56;;;");
    EXPECT_DOUBLE_EQ(D().AsDateTime(), At(2005, 1, 31, 12, 34, 56));
    table->EditRow();
    // Setting the same value again rewrites the cell in the stored form: slashes are read, dashes
    // are written.
    D().SetAsDateTime(D().AsDateTime());
    table->PostRow();
    EXPECT_EQ(Cell(3), "2005-01-31 12:34:56");
    OpenRow(";;;2005/01/31;;;");
    EXPECT_DOUBLE_EQ(D().AsDateTime(), At(2005, 1, 31));
    OpenRow(";;;2005/1/31;;;");
    EXPECT_TRUE(D().FieldAsString().empty());
}

TEST_F(TypedTest, HexadecimalSecondCells) {
    OpenRow(";;;;386D4380;;");
    EXPECT_DOUBLE_EQ(H().AsDateTime(), At(2000, 1, 1));
    // These cells give the zero date-time, not null; "00000000" is therefore not read as the start
    // of 1970.
    for (const char* cell : {"00000000", "FFFFFFFF", "xyz"}) {
        OpenRow(std::string(";;;;") + cell + ";;");
        EXPECT_FALSE(H().IsNull()) << cell;
        EXPECT_EQ(H().AsDateTime(), 0.0) << cell;
    }
    table->EditRow();
    // One second before 1970 is -1, stored as the 32-bit "FFFFFFFF". Reading takes that text as no
    // time, so this value does not survive a round trip.
    H().SetAsDateTime(At(1969, 12, 31, 23, 59, 59));
    table->PostRow();
    EXPECT_EQ(Cell(4), "FFFFFFFF");
    table->OpenTable();
    EXPECT_EQ(H().AsDateTime(), 0.0);
}

TEST_F(TypedTest, CorrectedHexadecimalCells) {
    // The correction is in seconds: 32400 is 9 hours, added on reading and taken off on writing.
    // Midnight in the cell reads as 09:00, and storing 09:00 gives the same cell again.
    table->SetTimeZoneCorrection(32400);
    OpenRow(";;;;;386D4380;");
    EXPECT_DOUBLE_EQ(Z().AsDateTime(), At(2000, 1, 1, 9));
    table->EditRow();
    Z().SetAsDateTime(At(2000, 1, 1, 9));
    table->PostRow();
    EXPECT_EQ(Cell(5), "386D4380");
}

TEST_F(TypedTest, NullEmptiesTheCell) {
    OpenRow("5;1.5;1;2005/01/31;386D4380;386D4380;text");
    table->EditRow();
    for (int i = 0; i < table->FieldCount(); ++i) table->Fields(i).Clear();
    // The fields are already null before the post, while the row is still being edited.
    for (int i = 0; i < table->FieldCount(); ++i) EXPECT_TRUE(table->Fields(i).IsNull()) << i;
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "I;F;B;D;H;Z;S\r\n;;;;;;\r\n");
}

TEST_F(TypedTest, OnSetFieldDataSeesTheStoredTextOfRowsFromTheFile) {
    std::vector<std::string> seen;
    table->OnSetFieldData = [&seen](csvtable::TCustomCsvDataSet&, int tag, void* data, const std::string& name,
                                    const std::string& value) {
        EXPECT_EQ(tag, 0);
        EXPECT_EQ(data, nullptr);
        seen.push_back(name + "=" + value);
    };
    OpenRow(";;;;;;");
    table->EditRow();
    table->FieldByName("S").SetFieldAsString("a;b");
    I().SetAsInteger(3);
    table->PostRow();
    // The handler gets the text as stored, so "a;b" arrives in quotes because it contains the
    // separator. Events come in the order of the writes, and neither opening nor posting adds one.
    EXPECT_EQ(seen, (std::vector<std::string>{"S=\"a;b\"", "I=3"}));
    table->AppendRow();  // a new row has no line of its own: no event
    I().SetAsInteger(4);
    table->PostRow();
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
