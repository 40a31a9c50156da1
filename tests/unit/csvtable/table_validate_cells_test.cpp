// ValidateCellValues: opening refuses the first typed cell its column cannot
// read, and a line with more cells than the file has columns, naming the
// place, the column and the cell; what the types read stays open. Off, the
// same files read as they always have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/boolean_field.h"
#include "db/date_time_field.h"
#include "db/integer_field.h"
#include "rtl/format_settings.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;

// One column of every type; ";" separates the cells, so that number texts
// with commas stay in one cell.
constexpr const char* kTypedDef = "S;I:%;F:&;B:!;D:@;H:#;Z:-";
const std::string kHeader = "S;I;F;B;D;H;Z\r\n";
const std::string kGoodRow = "a;1;1.5;1;2005/01/31;386D4380;386D4380\r\n";

class ValidateCellsTest : public test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        table->SetSeparator(';');
        table->SetCsvFieldDef(kTypedDef);
        table->SetValidateCellValues(true);
    }
    // A file whose row has cell in the column at place column (of kTypedDef).
    static std::string RowWith(int column, const std::string& cell) {
        std::vector<std::string> cells = {"a", "1", "1.5", "1", "2005/01/31", "386D4380", "386D4380"};
        cells[static_cast<size_t>(column)] = cell;
        std::string row;
        for (const std::string& c : cells) row += (row.empty() ? "" : ";") + c;
        return row + "\r\n";
    }
    rtl::ScopedFormatSettings defaults{rtl::FormatSettings{'.', ',', ':'}};
};

struct CellCases {
    int column;
    const char* name;
    std::vector<std::string> good;
    std::vector<std::string> bad;
    const char* what;  // what a bad cell is not
};

TEST_F(ValidateCellsTest, EachTypeRefusesTheCellsItCannotReadAndOpensTheRest) {
    const CellCases types[] = {
        {1,
         "I",
         {"12", "-7", "$1F", "0x7FFFFFFF", "  42 ", "", "\"12\"", "\"\""},
         {"12a", "3000000000", "12.5", "1e3", "\"12a\"", "NA"},
         "an integer"},
        {2, "F", {"1.5", "-2", "1e3", "0.00001", "", "\"1.5\""}, {"1,234.50", "abc", "1.2.3", "NaN"}, "a number"},
        {3,
         "B",
         {"1", "0", "-1", "7", "", "TRUE", "false", "True", "\"FALSE\""},
         {"yes", "1.0", "tRUE", "NA"},
         "a truth value (an integer, True or False)"},
        {4,
         "D",
         {"2005/01/31 12:34:56", "2005-01-31 12-34", "2005/01/31", "", "2023-03-28T11:12:15Z", "\"2005/01/31\""},
         {"2005/1/31", "31.01.2005", "1899/12/31", "2023-03-28T24:00:00"},
         "a date-time (yyyy/mm/dd hh:nn:ss or ISO 8601)"},
        {5,
         "H",
         {"386D4380", "00000000", "ffffffff", ""},
         {"xyz", "-1", "123456789", "386D 4380"},
         "a time in hexadecimal seconds"},
        {6, "Z", {"386D4380", ""}, {"0x386D4380"}, "a time in hexadecimal seconds"},
    };
    for (const CellCases& type : types) {
        std::string goods = kHeader;
        for (const std::string& cell : type.good) goods += RowWith(type.column, cell);
        WriteFile(goods);
        EXPECT_NO_THROW(table->OpenTable()) << type.name;
        EXPECT_EQ(table->RecordCount(), static_cast<int>(type.good.size())) << type.name;
        table->CloseTable();
        for (const std::string& cell : type.bad) {
            // The bad cell after good rows, an empty line and a special line:
            // line 6 of the file.
            WriteFile(kHeader + kGoodRow + "\r\n>>note\r\n" + kGoodRow + RowWith(type.column, cell) + kGoodRow);
            EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
                      Path() + ": line 6: Cell \"" + cell + "\" of column " + type.name + " is not " + type.what)
                << type.name << " " << cell;
            EXPECT_FALSE(table->Active());
        }
    }
}

TEST_F(ValidateCellsTest, ALineWithMoreCellsThanTheFileHasColumnsIsRefused) {
    WriteFile(kHeader + kGoodRow + "a;1;1.5;1;2005/01/31;386D4380;386D4380;extra;more\r\n");
    try {
        table->OpenTable();
        FAIL() << "the open did not fail";
    } catch (const csvtable::ECsvDataSetError& error) {
        EXPECT_EQ(error.Message(),
                  Path() + ": line 3: The line has 9 cells, the file 7 columns: cell 8 \"extra\" has no column");
        EXPECT_EQ(error.Line(), 3);
    }

    // The file's columns are those of its header: the columns it lacks are
    // appended to every line, so that a cell beyond the header would be read
    // as one of them.
    WriteFile("I;S\r\n1;a\r\n2;b;1.5\r\n");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": line 3: The line has 3 cells, the file 2 columns: cell 3 \"1.5\" has no column");
    WriteFile("I;S\r\n1;a\r\n2;b\r\n");
    table->OpenTable();
    EXPECT_EQ(table->FieldByName("F").FieldAsString(), "");
}

TEST_F(ValidateCellsTest, WithTheDefinitionLineAsHeaderTheColumnsLieInDefinitionOrder) {
    table->SetCsvFieldDef("");
    table->SetExtendedHeaderInfo(true);
    WriteFile(std::string(kTypedDef) + "\r\n" + kGoodRow + RowWith(1, "x"));
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": line 3: Cell \"x\" of column I is not an integer");
}

TEST_F(ValidateCellsTest, OffTheSameCellsReadAsTheyAlwaysHave) {
    table->SetValidateCellValues(false);
    WriteFile(kHeader + "a;12a;1,234.50;yes;2005/1/31;xyz;xyz;extra\r\n");
    table->OpenTable();
    // No value, but not null: the cell is not empty.
    EXPECT_EQ(table->FieldByName("I").FieldAsString(), "");
    EXPECT_EQ(table->FieldByName("F").FieldAsString(), "");
    EXPECT_FALSE(table->FieldByName<db::TBooleanField>("B").AsBoolean());
    EXPECT_EQ(table->FieldByName("D").FieldAsString(), "");
    EXPECT_EQ(table->FieldByName<db::TDateTimeField>("H").AsDateTime(), 0.0);
    EXPECT_EQ(table->RowText(0), "a;12a;1,234.50;yes;2005/1/31;xyz;xyz;extra");

    // After a validated open, reads and writes are those of any open.
    table->CloseTable();
    table->SetValidateCellValues(true);
    WriteFile(kHeader + kGoodRow);
    table->OpenTable();
    table->EditRow();
    table->FieldByName<db::TIntegerField>("I").SetAsInteger(-3);
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(), kHeader + "a;-3;1.5;1;2005/01/31;386D4380;386D4380\r\n");
}

// A date not after 1899-12-31 is written as a text date that reads as no
// value: checked as it opens, the table refuses that write and keeps the row,
// so the file it saves opens again; unchecked, the write is stored as always.
TEST_F(ValidateCellsTest, AWriteTheOpenWouldRefuseIsRefused) {
    WriteFile(kHeader + kGoodRow);
    table->OpenTable();
    table->EditRow();
    auto& date = table->FieldByName<db::TDateTimeField>("D");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { date.SetAsDateTime(0.303438); }),
              Path() +
                  ": Cannot store this value: with ValidateCellValues the cell \"1899-12-30 07:16:57\" would "
                  "not open again, it is not a date-time (yyyy/mm/dd hh:nn:ss or ISO 8601)");
    date.SetAsDateTime(2.5);
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(), kHeader + "a;1;1.5;1;1900-01-01 12:00:00;386D4380;386D4380\r\n");
    table->OpenTable();

    table->CloseTable();
    table->SetValidateCellValues(false);
    table->OpenTable();
    table->EditRow();
    table->FieldByName<db::TDateTimeField>("D").SetAsDateTime(0.303438);
    table->PostRow();
    EXPECT_EQ(table->RowText(0), "a;1;1.5;1;1899-12-30 07:16:57;386D4380;386D4380");
}

}  // namespace
