// The text columns a file's header defines hold any cell whole; a
// declared size that would cut a cell is named when cells are checked; and
// the header's columns that a short definition leaves out are text columns
// of their own, left out, or (by default) an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/float_field.h"
#include "db/integer_field.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;

class HeaderColumnsTest : public test::TableTest {
protected:
    int SizeOf(const std::string& name) { return table->FieldByName(name).Size(); }
    std::vector<std::string> FieldNames() {
        std::vector<std::string> names;
        for (int i = 0; i < table->FieldCount(); ++i) names.push_back(table->Fields(i).FieldName());
        return names;
    }
};

TEST_F(HeaderColumnsTest, TextColumnsTheHeaderDefinesHoldAnyCellWhole) {
    const std::string longNote(300, 'n');
    const std::string quotedLong = "\"" + std::string(150, 'q') + ", " + std::string(150, 'q') + "\"";
    table->SetCsvFieldDef("");
    WriteFile("ID,NOTE,\"QUOTED\"\r\n1,short,x\r\n2," + longNote + "," + quotedLong + "\r\n>>" + std::string(500, 's') +
              "\r\n");
    table->OpenTable();
    // As long as a cell can be: the line a record may hold.
    for (const char* name : {"ID", "NOTE", "QUOTED"}) EXPECT_EQ(SizeOf(name), 2046) << name;
    table->MoveLast();
    EXPECT_EQ(Field("NOTE"), longNote);
    EXPECT_EQ(Field("QUOTED"), std::string(150, 'q') + ", " + std::string(150, 'q'));
    // A value written is not cut either, and the longest a row can hold
    // reads back whole.
    table->EditRow();
    table->FieldByName("ID").SetFieldAsString(std::string(1000, 'i'));
    table->PostRow();
    table->CloseTable();
    table->OpenTable();
    table->MoveLast();
    EXPECT_EQ(Field("ID"), std::string(1000, 'i'));
    WriteFile("NOTE\r\n" + std::string(2046, 'w') + "\r\n", "long.csv");
    csvtable::TCsvDataSet longest(Path("long.csv"));
    EXPECT_EQ(longest.FieldByName("NOTE").FieldAsString(), std::string(2046, 'w'));
    // A declared definition keeps its sizes, and reads cut to them.
    table->CloseTable();
    table->SetCsvFieldDef("ID,NOTE:$20,QUOTED");
    table->OpenTable();
    table->MoveLast();
    EXPECT_EQ(Field("NOTE"), std::string(20, 'n'));
    EXPECT_EQ(Field("QUOTED"), std::string(80, 'q'));
}

TEST_F(HeaderColumnsTest, ADeclaredSizeThatWouldCutACellIsRefusedWhereCellsAreChecked) {
    table->SetCsvFieldDef("ID:%,NOTE:$5");
    table->SetValidateCellValues(true);
    WriteFile("ID,NOTE\r\n1,abcde\r\n2,\"abcde\"\r\n3,abcdef\r\n");
    try {
        table->OpenTable();
        FAIL() << "the open did not fail";
    } catch (const csvtable::ECsvDataSetError& error) {
        EXPECT_EQ(error.Message(), Path() +
                                       ": line 4: Cell \"abcdef\" of column NOTE holds 6 bytes, more than its "
                                       "size of 5");
        EXPECT_EQ(error.Line(), 4);
    }
    // Unchecked, the value is cut to the size, as ever.
    table->SetValidateCellValues(false);
    table->OpenTable();
    table->MoveLast();
    EXPECT_EQ(Field("NOTE"), "abcde");
}

TEST_F(HeaderColumnsTest, ExtraHeaderColumnsAreRefusedTextColumnsOrLeftOut) {
    const std::string file =
        "ID,NAME,PRICE,NOTE,\"CITY\"\r\n1,Ann,1.5," + std::string(120, 'x') + ",Oslo\r\n2,Bob,2.5,,Rome\r\n";
    WriteFile(file);
    table->SetCsvFieldDef("PRICE:&,ID:%");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": line 1: ProcessCsvHeaderRow: Field NAME found in file, but not in field definitions");

    // Text columns of their own, after the defined ones, in the header's
    // order, each holding any cell whole.
    table->SetExtraHeaderColumns(csvtable::CsvExtraColumns::Text);
    table->SetValidateCellValues(true);
    table->OpenTable();
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"PRICE", "ID", "NAME", "NOTE", "CITY"}));
    EXPECT_EQ(SizeOf("NOTE"), 2046);
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"1.5|1|Ann|" + std::string(120, 'x') + "|Oslo", "2.5|2|Bob||Rome"}));
    EXPECT_TRUE(table->Locate("CITY", "Rome"));
    table->EditRow();
    table->FieldByName<db::TIntegerField>("ID").SetAsInteger(7);
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(),
              "ID,NAME,PRICE,NOTE,CITY\r\n1,Ann,1.5," + std::string(120, 'x') + ",Oslo\r\n7,Bob,2.5,,Rome\r\n");

    // Left out: no field reads them, a save writes them back as they were,
    // and a checked open counts them among the file's columns.
    WriteFile(file);
    table->SetExtraHeaderColumns(csvtable::CsvExtraColumns::Ignored);
    table->OpenTable();
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"PRICE", "ID"}));
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"1.5|1", "2.5|2"}));
    table->MoveLast();
    table->EditRow();
    table->FieldByName<db::TFloatField>("PRICE").SetAsFloat(3);
    table->PostRow();
    table->AppendRow();
    table->FieldByName<db::TIntegerField>("ID").SetAsInteger(3);
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(),
              "ID,NAME,PRICE,NOTE,\"CITY\"\r\n1,Ann,1.5," + std::string(120, 'x') + ",Oslo\r\n2,Bob,3,,Rome\r\n3,\r\n");
    table->OpenTable();
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"1.5|1", "3|2", "|3"}));
    table->CloseTable();
    WriteFile(file + "3,Cy,1,,Lima,extra\r\n");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": line 4: The line has 6 cells, the file 5 columns: cell 6 \"extra\" has no column");
}

}  // namespace
