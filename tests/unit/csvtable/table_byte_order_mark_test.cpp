// A UTF-8 byte order mark at the start of a file belongs to no line: not to
// the header, the definition line or the first row, under any setting. A
// table writes it back when the file it read had one, and only then.
#include <gtest/gtest.h>

#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::TableTest;
using Rows = std::vector<std::string>;

// As a view it has size() 3 and goes straight into starts_with; to be joined with text it must
// first be made a std::string.
constexpr std::string_view kMark = "\xEF\xBB\xBF";

// One way to set up a table, with a file's text and the rows that must come out of it. The tests
// that loop over the layouts write the content once behind the mark and once without it.
struct Layout {
    const char* name;
    const char* fieldDef;  // empty: the definition comes from the first line
    bool hasHeaderRow;
    bool validateHeaderRow;
    bool extendedHeaderInfo;
    char separator;
    const char* content;  // after the mark
    Rows rows;
};

// Rows are given as cells joined by '|' in the definition's order, not the file's: "NAME;ID" over
// "one;1" reads "1|one". A column the file lacks reads as empty, like CLASSNAME in "a||m", and
// "012" in an integer column reads "12".
const Layout kLayouts[] = {
    {"plain header", "APPLICATIONNAME,CLASSNAME,MUTEX", true, true, false, ',', "applicationName,MUTEX\r\na,m\r\n",
     Rows{"a||m"}},
    {"header not matched", "APPLICATIONNAME,CLASSNAME,MUTEX", true, false, false, ',', "x,y,z\r\na,c,m\r\n",
     Rows{"a|c|m"}},
    {"definition from the first line", "", true, true, false, ',', "ID,NAME\r\n1,one\r\n", Rows{"1|one"}},
    {"typed definition from the first line", "", true, false, false, ',', "ID:%,NAME\r\n012,one\r\n", Rows{"12|one"}},
    {"extended header, definition from the file", "", true, true, true, ',', "ID:%,NAME:$5\r\n7,seven\r\n",
     Rows{"7|seven"}},
    {"extended header, definition set", "ID:%,NAME:$5", true, true, true, ',', "ID:%,NAME:$5\r\n7,seven\r\n",
     Rows{"7|seven"}},
    {"no header row", "ID,NAME", false, true, false, ',', "1,one\r\n2,two\r\n", Rows{"1|one", "2|two"}},
    {"semicolons", "ID;NAME", true, true, false, ';', "NAME;ID\r\none;1\r\n", Rows{"1|one"}},
    {"tabs, no header row", "ID\tNAME", false, true, false, '\t', "1\tone\r\n", Rows{"1|one"}},
};

class ByteOrderMarkTest : public TableTest {
protected:
    // Starts from a new table, so that a definition or header taken from one layout's file cannot
    // reach the next open.
    void Configure(const Layout& layout) {
        table = std::make_unique<csvtable::TCsvDataSet>();
        table->SetFileName(Path());
        table->SetSeparator(layout.separator);
        table->SetCsvFieldDef(layout.fieldDef);
        table->SetHasHeaderRow(layout.hasHeaderRow);
        table->SetValidateHeaderRow(layout.validateHeaderRow);
        table->SetExtendedHeaderInfo(layout.extendedHeaderInfo);
    }
    // Opens the file, saves it unchanged and opens what was saved.
    std::string SaveAndReopen(const Layout& layout) {
        // Closing writes the file back when the table counts as changed; nothing was edited here,
        // so the change mark is set by hand.
        table->SetChanged(true);
        table->CloseTable();
        // Read before the reopen, so this is what the close wrote. The new table is left open for
        // the caller, who checks its rows and closes it.
        const std::string saved = ReadFile();
        Configure(layout);
        table->OpenTable();
        return saved;
    }
};

TEST_F(ByteOrderMarkTest, TheMarkIsNoPartOfTheFirstLineAndComesBackWithTheSave) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        Configure(layout);
        WriteFile(std::string(kMark) + layout.content);
        ASSERT_NO_THROW(table->OpenTable());
        EXPECT_TRUE(table->ByteOrderMark());
        EXPECT_EQ(AllRows(), layout.rows);
        EXPECT_FALSE(table->HeaderRow().starts_with(kMark));
        EXPECT_FALSE(table->CsvFieldDef().starts_with(kMark));

        const std::string saved = SaveAndReopen(layout);
        EXPECT_TRUE(saved.starts_with(kMark)) << saved;
        EXPECT_FALSE(saved.substr(kMark.size()).starts_with(kMark)) << "one mark, not two";
        EXPECT_TRUE(table->ByteOrderMark());
        EXPECT_EQ(AllRows(), layout.rows);
        table->CloseTable();
    }
}

TEST_F(ByteOrderMarkTest, AFileWithoutTheMarkIsWrittenWithoutOne) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        Configure(layout);
        WriteFile(layout.content);
        table->OpenTable();
        EXPECT_FALSE(table->ByteOrderMark());
        const std::string saved = SaveAndReopen(layout);
        EXPECT_FALSE(saved.starts_with(kMark)) << saved;
        EXPECT_EQ(AllRows(), layout.rows);
        table->CloseTable();
    }
}

TEST_F(ByteOrderMarkTest, AnOpenSetsTheMarkFromItsFileAndANewFileGetsOneWhenAsked) {
    WriteFile(std::string(kMark) + "APPLICATIONNAME,CLASSNAME,MUTEX\r\n");
    table->OpenTable();
    EXPECT_TRUE(table->ByteOrderMark());
    table->CloseTable();

    // The same table moves on to a file that does not exist, so a mark kept from the first file
    // would show here.
    table->SetFileName(Path("new.csv"));
    table->OpenTable();
    EXPECT_FALSE(table->ByteOrderMark()) << "a missing file has no mark";
    // Set after the open, because an open replaces the setting with what it found.
    table->SetByteOrderMark(true);
    table->AppendRow();
    table->FieldByName("APPLICATIONNAME").SetFieldAsString("a");
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile("new.csv"), std::string(kMark) + "APPLICATIONNAME,CLASSNAME,MUTEX\r\na,,\r\n");
}

TEST_F(ByteOrderMarkTest, AFirstRowThatBeginsWithTheMarksBytesKeepsThem) {
    // Without a mark in front, the next read would take these bytes for one.
    table->SetHasHeaderRow(false);
    table->OpenTable();
    table->AppendRow();
    // With no header row, this value is the first text of the file.
    const std::string value = std::string(kMark) + "x";
    table->FieldByName("APPLICATIONNAME").SetFieldAsString(value);
    table->PostRow();
    table->CloseTable();
    table->OpenTable();
    // The open takes one mark off the front, so the value comes back whole only if the save put
    // another ahead of it.
    EXPECT_EQ(AllRows(), Rows{value + "||"});
}

TEST_F(ByteOrderMarkTest, AFileOfTheMarkAloneOpensEmpty) {
    WriteFile(std::string(kMark));
    table->OpenTable();
    EXPECT_TRUE(table->ByteOrderMark());
    EXPECT_EQ(table->RecordCount(), 0);
}

}  // namespace
