// Values that once came back changed after a save, or made the saved file
// unreadable: each is written, saved, and read again by a fresh table with the
// same settings, or refused with nothing changed.
#include <gtest/gtest.h>

#include "tests/unit/csvtable/table_fixture.h"

namespace {

using Rows = std::vector<std::string>;
using csvtable::ECsvDataSetError;
using test::MessageOf;

class IntegrityTest : public test::TableTest {
protected:
    void OpenWith(const std::string& content) {
        WriteFile(content);
        table->OpenTable();
    }
    void Set(const std::string& field, const std::string& value) { table->FieldByName(field).SetFieldAsString(value); }
    // Rows count from 0. The edit is posted but reaches the file only when the table closes.
    void EditRow(int row, const std::string& field, const std::string& value) {
        table->SetRowNumber(row);
        table->EditRow();
        Set(field, value);
        table->PostRow();
    }
    // Every row as a table with the same settings reads the file now.
    Rows Reread() {
        // A second table shares no state with the first, so its rows come from the file alone.
        // Close the first table before calling this, since closing is what saves.
        csvtable::TCsvDataSet fresh;
        fresh.SetFileName(Path());
        fresh.SetCsvFieldDef(table->CsvFieldDef());
        fresh.SetSeparator(table->Separator());
        fresh.SetEnquoteBackslash(table->EnquoteBackslash());
        fresh.SetHasHeaderRow(table->HasHeaderRow());
        fresh.SetExtendedHeaderInfo(table->ExtendedHeaderInfo());
        fresh.OpenTable();
        Rows rows = AllRowsOf(fresh);
        fresh.CloseTable();
        return rows;
    }
};

constexpr const char* kHeader = "APPLICATIONNAME,CLASSNAME,MUTEX\r\n";

TEST_F(IntegrityTest, AFirstValueBeginningWithTheSpecialMarkStaysARow) {
    OpenWith(std::string(kHeader) + "a,b,c\r\nd,e,f\r\n");
    // A line beginning with ">>" is read as a special line, so this cell written as it stands
    // would make the whole row vanish on the next load.
    EditRow(0, "APPLICATIONNAME", ">>x");
    table->CloseTable();
    EXPECT_EQ(Reread(), (Rows{">>x|b|c", "d|e|f"}));

    // With ">" as separator a row whose first two cells are empty begins
    // with the mark as well.
    table->SetSeparator('>');
    table->SetCsvFieldDef("A>B>C");
    OpenWith("A>B>C\r\n");
    table->AppendRow();
    // A and B stay empty, so the plain text of this row would be ">>c".
    Set("C", "c");
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(Reread(), Rows{"||c"});
}

TEST_F(IntegrityTest, AnEmptyRowOfAOneColumnTableStaysARow) {
    table->SetCsvFieldDef("NAME");
    OpenWith("NAME\r\na\r\nb\r\n");
    // With one column there is no separator, so an empty value would leave nothing on the line to
    // show that a row is there.
    EditRow(0, "NAME", "");
    table->AppendRow();
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(Reread(), (Rows{"", "b", ""}));
}

TEST_F(IntegrityTest, CellsAddedAfterAnOpenQuoteLandInTheirOwnColumns) {
    // The quote in the first cell never closes. A plain ",v" put after it could be taken as part
    // of that cell instead of as CLASSNAME.
    OpenWith(std::string(kHeader) + "5\" disk\r\n");
    EditRow(0, "CLASSNAME", "v");
    EXPECT_EQ(AllRows(), Rows{"5\" disk|v|"});
    table->CloseTable();
    EXPECT_EQ(Reread(), Rows{"5\" disk|v|"});

    table->SetEnquoteBackslash(true);
    // In backslash mode \" is an escaped quote, so the opening quote stays open here too. Setting
    // MUTEX also has to add the empty CLASSNAME cell between them.
    OpenWith(std::string(kHeader) + "\"5\\\" disk\r\n");
    EditRow(0, "MUTEX", "m");
    table->CloseTable();
    EXPECT_EQ(Reread(), Rows{"\"5\\\" disk||m"});
}

TEST_F(IntegrityTest, AnOpenQuoteInATypedCellRefusesCellsAfterIt) {
    table->SetCsvFieldDef("N:%,NAME");
    OpenWith("N,NAME\r\n1\"\r\n");
    table->EditRow();
    // The open quote now sits in an integer cell, and the table refuses the new cell. Posting
    // after the refusal must leave the line exactly as loaded.
    EXPECT_THROW(Set("NAME", "v"), ECsvDataSetError);
    table->PostRow();
    EXPECT_EQ(table->RowText(0), "1\"");
}

TEST_F(IntegrityTest, LineBreaksAreStoredOnlyInBackslashMode) {
    // The backslash and n in row 0 are two plain characters while the mode is off. If a refused
    // value in row 1 switched the mode on, row 0 would read as holding a line break.
    OpenWith(std::string(kHeader) + "\"C:\\new\",x,\r\ny,z,\r\n");
    for (const std::string value : {"two\nlines", "c:\\dir\r\n"}) {
        table->SetRowNumber(1);
        table->EditRow();
        EXPECT_THROW(Set("APPLICATIONNAME", value), ECsvDataSetError) << value;
        table->CancelRow();
    }
    EXPECT_FALSE(table->EnquoteBackslash());
    EXPECT_EQ(AllRows(), (Rows{"C:\\new|x|", "y|z|"}));
    EXPECT_FALSE(table->Changed());

    table->CloseTable();
    table->SetEnquoteBackslash(true);
    OpenWith(std::string(kHeader) + "a,b,c\r\n");
    // The value ends in a backslash, which must not escape the quote that closes the cell.
    EditRow(0, "APPLICATIONNAME", "two\nlines\r\\");
    table->CloseTable();
    EXPECT_EQ(Reread(), Rows{"two\nlines\r\\|b|c"});
}

TEST_F(IntegrityTest, AHeaderThatWouldPassTheColumnLimitIsNotWritten) {
    std::string definition = "C0";
    std::string header = "C0,C0";
    for (int i = 1; i < 79; ++i) definition += ",C" + std::to_string(i);
    // Both lists have 79 names, but the header has C0 twice and C1 not at all.
    for (int i = 2; i < 79; ++i) header += ",C" + std::to_string(i);
    table->SetCsvFieldDef(definition);
    const std::string content = header + "\r\nx,y\r\n";
    OpenWith(content);
    EditRow(0, "C2", "z");
    EXPECT_THROW(table->CloseTable(), ECsvDataSetError);
    EXPECT_EQ(ReadFile(), content);
    // The edit still counts as unsaved after the refused save.
    EXPECT_TRUE(table->Changed());
}

TEST_F(IntegrityTest, TheHeaderNamesTheColumnsWhoseCellsAreThere) {
    OpenWith("MUTEX,APPLICATIONNAME,CLASSNAME\r\nm,a,c\r\n");
    table->AddRowsFromList(rtl::TStringList{"APPLICATIONNAME,CLASSNAME,MUTEX", "a2,c2,m2"});
    // Taken before the save, because the file must read back as the table showed it. The list's
    // cells keep their positions under the file's header, so a2 belongs to MUTEX and the row is
    // "c2|m2|a2" both times.
    const Rows shown = AllRows();
    EditRow(0, "CLASSNAME", "c0");
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "MUTEX,APPLICATIONNAME,CLASSNAME\r\nm,a,c0\r\na2,c2,m2\r\n");
    EXPECT_EQ(Reread(), (Rows{"a|c0|m", shown[1]}));
}

TEST_F(IntegrityTest, ARowMustStayShortEnoughToLoad) {
    // The size of 2047 lets the value itself through, so it is the length of the whole row that
    // decides.
    table->SetCsvFieldDef("APPLICATIONNAME,CLASSNAME:$2047,MUTEX");
    OpenWith(std::string(kHeader) + "a,b,c\r\n");
    const std::string fits(2046 - 4, 'x');  // "a,<fits>,c" is 2046 bytes
    table->EditRow();
    EXPECT_EQ(MessageOf<ECsvDataSetError>([&] { Set("CLASSNAME", fits + "y"); }),
              "CSV string is too long: a," + std::string(38, 'x') + "...");
    Set("CLASSNAME", fits);
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(Reread(), Rows{"a|" + fits + "|c"});

    // A first cell beginning with ">>" costs one byte more when written.
    table->OpenTable();
    table->EditRow();
    // One x fewer makes room for a two-byte first cell: 2 + 1 + 2041 + 1 + 1 = 2046. "<<" just
    // fits, while ">>" with its extra byte comes to 2047 and is refused.
    Set("CLASSNAME", fits.substr(1));
    EXPECT_THROW(Set("APPLICATIONNAME", ">>"), ECsvDataSetError);
    Set("APPLICATIONNAME", "<<");
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(Reread(), Rows{"<<|" + fits.substr(1) + "|c"});
}

TEST_F(IntegrityTest, ValuesKeepTheirOuterBlanksAndControlBytes) {
    OpenWith(std::string(kHeader) + "a,b,c\r\n");
    table->EditRow();
    Set("APPLICATIONNAME", "  padded  ");
    Set("CLASSNAME", "\tlead");
    // The comma forces this cell into quotes, so control bytes are tried in a quoted cell. The y
    // also ends the \x01 escape; a hex digit in its place would become part of it.
    Set("MUTEX", "x,\x01y\x1f");
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(Reread(), Rows{"  padded  |\tlead|x,\x01y\x1f"});
}

TEST_F(IntegrityTest, DestroyingAnOpenTableWhoseCloseHandlerThrowsStillSaves) {
    OpenWith(std::string(kHeader) + "a,b,c\r\n");
    EditRow(0, "MUTEX", "saved");
    // The handler throws while the destructor closes the table. The exception must not leave the
    // destructor, which would end the program, and the posted edit must still be written.
    table->BeforeClose = [](db::TDataSet&) { throw rtl::Exception("no closing now"); };
    table.reset();
    EXPECT_EQ(ReadFile(), std::string(kHeader) + "a,b,saved\r\n");
}

}  // namespace
