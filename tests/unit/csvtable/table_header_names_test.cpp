// Header names in quotes, as R's write.csv and pandas write them: matched
// unquoted, named unquoted when the first line defines the columns, and
// written back so that the file reads back the same.
#include <gtest/gtest.h>

#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;
using test::TableTest;

class HeaderNamesTest : public TableTest {
protected:
    std::vector<std::string> ColumnNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < table->Columns().Count(); ++i) names.push_back(table->Columns()[i].FieldDef->Name());
        return names;
    }
};

TEST_F(HeaderNamesTest, AQuotedHeaderCellNamesItsColumnUnquoted) {
    const struct {
        const char* what;
        const char* fieldDef;  // empty: the first line defines the columns
        const char* file;
        std::vector<std::string> columns;  // in definition order
        std::vector<std::string> rows;     // fields in definition order, joined by "|"
    } cases[] = {
        {"every name quoted", "ID,NAME", "\"ID\",\"NAME\"\r\n1,Ann\r\n", {"ID", "NAME"}, {"1|Ann"}},
        {"mixed with unquoted, out of order, letter case, blanks outside the quotes",
         "ID,NAME,CITY",
         " \"name\" ,Id,\t\"City\"\r\nAnn,1,Oslo\r\n",
         {"ID", "NAME", "CITY"},
         {"1|Ann|Oslo"}},
        {"names from the first line",
         "",
         "\"id\",\"first name\",\" city \"\r\n1,Ann,Oslo\r\n",
         {"id", "first name", "city"},
         {"1|Ann|Oslo"}},
        {"doubled quotes", "", "\"say \"\"hi\"\"\",plain\r\nx,y\r\n", {"say \"hi\"", "plain"}, {"x|y"}},
        {"a name in quotes is a name, not a typed entry",
         "",
         "\"price:&\",\"n;%\"\r\n1.5,2\r\n",
         {"price:&", "n;%"},
         {"1.5|2"}},
        {"a column whose own name is in quotes is found first",
         "\"ID\",NAME",
         "\"ID\",\"NAME\"\r\n1,Ann\r\n",
         {"\"ID\"", "NAME"},
         {"1|Ann"}},
        {"an empty name in quotes names nothing: it keeps its quotes (R's row names)",
         "",
         "\"\",\"x\"\r\n\"1\",a\r\n",
         {"\"\"", "x"},
         {"1|a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        table->SetCsvFieldDef(c.fieldDef);
        WriteFile(c.file);
        table->OpenTable();
        EXPECT_EQ(ColumnNames(), c.columns);
        EXPECT_EQ(AllRows(), c.rows);
        table->CloseTable();
    }
}

TEST_F(HeaderNamesTest, QuotedNamesThatNameNoColumnStillFailTheOpen) {
    table->SetCsvFieldDef("ID,NAME");
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"\"ID\",\"OTHER\"\r\n", "ProcessCsvHeaderRow: Field \"OTHER\" found in file, but not in field definitions"},
        // A header is split at every separator, quotes or not.
        {"\"ID,NAME\"\r\n", "ProcessCsvHeaderRow: Field \"ID found in file, but not in field definitions"},
        {"ID,\"\"\r\n", "ProcessCsvHeaderRow: Field \"\" found in file, but not in field definitions"},
    };
    for (const auto& c : cases) {
        WriteFile(c.file);
        EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }), Path() + ": line 1: " + c.message)
            << c.file;
    }
}

TEST_F(HeaderNamesTest, NamesFromAQuotedFirstLineAreWrittenSoThatTheyReadBackTheSame) {
    table->SetCsvFieldDef("");
    // A name that is itself in quotes ("x") must be written quoted, or it
    // would read back as x.
    WriteFile("\"id\",\"say \"\"hi\"\"\",\"\"\"x\"\"\",\"a:b\"\r\n1,2,3,4\r\n");
    table->OpenTable();
    const std::vector<std::string> names{"id", "say \"hi\"", "\"x\"", "a:b"};
    ASSERT_EQ(ColumnNames(), names);
    table->AppendRow();
    table->FieldByName("id").SetFieldAsString("5");
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "id,say \"hi\",\"\"\"x\"\"\",\"a:b\"\r\n1,2,3,4\r\n5,,,\r\n");
    table->OpenTable();
    EXPECT_EQ(ColumnNames(), names);
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"1|2|3|4", "5|||"}));
}

TEST_F(HeaderNamesTest, WithoutADefinitionAReopenTakesTheNamesOfTheFileAsItIsNow) {
    // The header row of the first open must not be matched against the
    // columns the changed file defines.
    table->SetCsvFieldDef("");
    WriteFile("A,B\r\n1,2\r\n");
    table->OpenTable();
    table->CloseTable();
    WriteFile("\"C\",D\r\n3,4\r\n");
    table->OpenTable();
    EXPECT_EQ(ColumnNames(), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(AllRows(), std::vector<std::string>{"3|4"});
}

TEST_F(HeaderNamesTest, ADeclaredDefinitionWritesItsOwnNamesForAQuotedHeader) {
    table->SetCsvFieldDef("ID,NAME");
    WriteFile("\"NAME\",\"ID\"\r\nAnn,1\r\n");
    table->OpenTable();
    table->SetChanged(true);
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "NAME,ID\r\nAnn,1\r\n");
    table->OpenTable();
    EXPECT_EQ(AllRows(), std::vector<std::string>{"1|Ann"});
}

// Names made only of quotes: the cell """""" is the name "" and the cell of
// fourteen quotes the name """""" (six quotes); each cell names the column it
// defined, an edit lands in its own column, and the save writes a header that
// reads back with the same names in the same places.
TEST_F(HeaderNamesTest, NamesMadeOfQuotesReadBackAsThemselvesAndKeepTheirCells) {
    table->SetCsvFieldDef("");
    const std::string sixQuotes(6, '"');
    const std::string fourteenQuotes(14, '"');
    WriteFile(sixQuotes + "," + fourteenQuotes + "\r\n1,2\r\n");
    table->OpenTable();
    const std::vector<std::string> names{"\"\"", sixQuotes};
    ASSERT_EQ(ColumnNames(), names);
    EXPECT_EQ(AllRows(), std::vector<std::string>{"1|2"});
    table->MoveFirst();
    table->EditRow();
    table->Fields(0).SetFieldAsString("x");
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "\"\"," + fourteenQuotes + "\r\nx,2\r\n");
    table->OpenTable();
    EXPECT_EQ(ColumnNames(), names);
    EXPECT_EQ(AllRows(), std::vector<std::string>{"x|2"});
}

}  // namespace
