/*
 * Checks how a line of text is split into cells and how each cell becomes a field value. The tests
 * write a small file, open the table over it and read single fields or joined rows. Separator,
 * definition and escape mode are set before the open, except in the last test, which changes the
 * separator under an open table.
 */
#include <gtest/gtest.h>

#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::TableTest;

struct CellCase {
    const char* cell;
    const char* value;
};

// One data line "x,y,<cell>": what the last field reads. (A lone quote
// character opens a quoted part that runs to the end of the line, so the
// cell under test comes last.)
TEST_F(TableTest, CellTextIsTrimmedAndQuotedCellsAreUnquoted) {
    // Blanks outside quotes go and those inside stay. A quote that is not closed, or that stands
    // inside a plain cell, is kept as text, and without backslash mode the backslash and the n
    // stay two characters.
    const CellCase cases[] = {
        {"  x  ", "x"},     {"\" x \"", " x "}, {"\"\"", ""},       {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"\"b,c\"", "b,c"}, {"\"abc", "\"abc"}, {"ab\"c", "ab\"c"}, {"\"a\\nb\"", "a\\nb"},
    };
    for (const auto& c : cases) {
        WriteFile(std::string("APPLICATIONNAME,CLASSNAME,MUTEX\r\nx,y,") + c.cell + "\r\n");
        table->OpenTable();
        EXPECT_EQ(Field("MUTEX"), c.value) << c.cell;
        EXPECT_EQ(Field("CLASSNAME"), "y") << c.cell;
        table->CloseTable();
    }
}

TEST_F(TableTest, QuotedSeparatorsKeepTheCellsApart) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\na,\"b,c\",d\r\nshort\r\n");
    table->OpenTable();
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"a|b,c|d", "short||"}));
}

TEST_F(TableTest, BackslashEscapesDecodeOnlyInBackslashMode) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\n\"a\\nb\",\"q\\\"x,y\",z\r\n");
    table->SetEnquoteBackslash(true);
    table->OpenTable();
    EXPECT_EQ(Field("APPLICATIONNAME"), "a\nb");
    EXPECT_EQ(Field("CLASSNAME"), "q\"x,y");
    EXPECT_EQ(Field("MUTEX"), "z");
}

TEST_F(TableTest, AnotherSeparator) {
    table->SetSeparator(';');
    table->SetCsvFieldDef("APPLICATIONNAME;CLASSNAME;MUTEX");
    // The cells follow the file's header order and are read back in the definition's order. The
    // commas are plain text here, so no quotes are needed.
    WriteFile("MUTEX;APPLICATIONNAME;CLASSNAME\r\nm,1;a,1;c,1\r\n");
    table->OpenTable();
    EXPECT_EQ(AllRows(), std::vector<std::string>{"a,1|c,1|m,1"});
}

TEST_F(TableTest, RowsKeepTheCellsTheyWereSplitIntoWhenTheSeparatorChanges) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\na;1,c;1,m;1\r\n");
    table->OpenTable();
    table->SetSeparator(';');
    // A line split again at ';' would give "a", "1,c", "1,m" and "1".
    EXPECT_EQ(AllRows(), std::vector<std::string>{"a;1|c;1|m;1"});
}

}  // namespace
