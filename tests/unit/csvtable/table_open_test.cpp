/*
 * Checks what opening a CSV table makes of its file, definition and settings: which rows appear,
 * how header cells map to fields, and which message a failed open gives. A typical case writes a
 * file, opens the fixture's table and compares AllRows(), which joins the cells of a row with bars
 * in the order of the definition. Several cases reopen the same table, because a failed or earlier
 * open must not disturb the next one. Others read the file back after closing to see whether it
 * was rewritten.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "rtl/exception.h"
#include "rtl/file_operations.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::TableTest;
using Rows = std::vector<std::string>;
using test::MessageOf;

TEST_F(TableTest, OpensTheListWithItsHeaderAndRows) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\nNotepad,NotepadClass,NpMutex\r\nCalc,CalcFrame,\r\n");
    table->OpenTable();
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(AllRows(), (Rows{"Notepad|NotepadClass|NpMutex", "Calc|CalcFrame|"}));
    EXPECT_EQ(table->HeaderRow(), "APPLICATIONNAME,CLASSNAME,MUTEX");
}

TEST_F(TableTest, AMissingFileOrAHeaderOnlyFileOpensEmpty) {
    table->OpenTable();
    table->MoveFirst();
    EXPECT_TRUE(table->AtEnd());
    EXPECT_EQ(table->RecordCount(), 0);
    table->CloseTable();
    // Opening a missing file and closing it without changes must not create it.
    EXPECT_FALSE(rtl::FileExists(Path()));

    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\n");
    table->OpenTable();
    EXPECT_TRUE(table->AtEnd());
    EXPECT_TRUE(AllRows().empty());
}

TEST_F(TableTest, HeaderCellsMapFieldsInAnyOrderAndAnyLetterCase) {
    WriteFile("Mutex,APPLICATIONNAME,className\r\nm1,app1,cls1\r\n");
    table->OpenTable();
    EXPECT_EQ(AllRows(), Rows{"app1|cls1|m1"});
}

TEST_F(TableTest, ColumnsTheHeaderLacksAreAppendedAndEveryLineWidened) {
    std::vector<std::pair<int, std::string>> special;
    table->OnSpecialData = [&special](csvtable::TCustomCsvDataSet&, int index, const std::string& line) {
        special.emplace_back(index, line);
    };
    // MUTEX is missing, so lines gain a separator: "a,b" becomes "a,b," and the empty line becomes
    // ",", which is no longer empty and so makes a row. Counting from 0 at the header, the special
    // line has index 3.
    WriteFile("APPLICATIONNAME,CLASSNAME\r\na,b\r\n\r\n>>note\r\nc,d,extra\r\n");
    table->OpenTable();
    EXPECT_EQ(table->HeaderRow(), "APPLICATIONNAME,CLASSNAME,MUTEX");
    // The empty line became a row of empty cells; the widened special line
    // still reaches the handler with its file line number.
    EXPECT_EQ(AllRows(), (Rows{"a|b|", "||", "c|d|extra"}));
    ASSERT_EQ(special.size(), 1u);
    EXPECT_EQ(special[0], std::make_pair(3, std::string(">>note,")));
}

TEST_F(TableTest, AHeaderNoLongerMatchedWidensNoLine) {
    // The columns an earlier open appended belong to that open's header: with
    // the header no longer matched, the rows are read and saved as they are.
    WriteFile("APPLICATIONNAME,CLASSNAME\r\na,b\r\n");
    table->OpenTable();
    table->CloseTable();
    table->SetValidateHeaderRow(false);
    table->OpenTable();
    EXPECT_EQ(AllRows(), Rows{"a|b|"});
    // Forces the save at close, as nothing was edited. The saved header still has the column added
    // by the first open, while the row keeps its two cells.
    table->SetChanged(true);
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "APPLICATIONNAME,CLASSNAME,MUTEX\r\na,b\r\n");
}

struct OpenFailure {
    const char* name;
    const char* content;
    const char* message;
};

TEST_F(TableTest, HeaderFaultsFailTheOpenWithTheTablesMessage) {
    const OpenFailure cases[] = {
        {"unknown column", "APPLICATIONNAME,CLASSNAME,MUTEX,OTHER\r\n",
         "ProcessCsvHeaderRow: Field OTHER found in file, but not in field definitions"},
        {"trailing separator", "APPLICATIONNAME,CLASSNAME,MUTEX,\r\n", "Error processing first line of CSV file"},
        {"empty cell", "APPLICATIONNAME, ,MUTEX\r\n", "Error processing first line of CSV file"},
    };
    for (const auto& c : cases) {
        WriteFile(c.content);
        EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }), Path() + ": line 1: " + c.message)
            << c.name;
        // The table has to be closed again here, because the next case opens the same one.
        EXPECT_FALSE(table->Active()) << c.name;
    }
}

TEST_F(TableTest, DataLineLimits) {
    const std::string header = "APPLICATIONNAME,CLASSNAME,MUTEX\r\n";
    // Both lines sit exactly on a limit: 2046 characters is the longest line accepted, and 79
    // separators make 80 cells.
    WriteFile(header + std::string(2046, 'a') + "\r\n" + std::string(79, ',') + "\r\n");
    table->OpenTable();
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(Field("APPLICATIONNAME"), std::string(80, 'a'));  // cut to the field size
    table->CloseTable();

    WriteFile(header + "ok\r\n" + std::string(2047, 'b') + "\r\n");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": line 3: CSV string is too long: " + std::string(40, 'b') + "...");
    EXPECT_FALSE(table->Active());

    // 80 separators make 81 cells, one more than allowed.
    WriteFile(header + std::string(80, ',') + "\r\n");
    EXPECT_EQ(MessageOf<rtl::ERangeError>([&] { table->OpenTable(); }),
              Path() + ": line 2: CsvData - Internal Limit of MAXCOLUMNS (80) reached. CSV Data has too many columns");
}

TEST_F(TableTest, AFailedOpenLeavesNoRowsBehindForTheNextOpen) {
    // The first row is read before the overlong line stops the open; if it were kept, the count
    // would be 1 and the next open would show it twice.
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\nfirst,c,m\r\n" + std::string(2047, 'x') + "\r\n");
    EXPECT_THROW(table->OpenTable(), csvtable::ECsvDataSetError);
    EXPECT_EQ(table->RecordCount(), 0);
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\nfirst,c,m\r\n");
    table->OpenTable();
    EXPECT_EQ(AllRows(), Rows{"first|c|m"});
}

TEST_F(TableTest, HeaderRowSettings) {
    WriteFile("whatever,is,here\r\na,b,c\r\n");
    // None of these header names is defined, so the cells are matched to fields by position.
    table->SetValidateHeaderRow(false);
    table->OpenTable();
    EXPECT_EQ(AllRows(), Rows{"a|b|c"});
    table->CloseTable();

    // A new table carries over neither the setting nor the columns of the first open.
    table = std::make_unique<csvtable::TCsvDataSet>();
    table->SetCsvFieldDef(test::kListFieldDef);
    table->SetFileName(Path());
    table->SetHasHeaderRow(false);
    table->OpenTable();
    EXPECT_EQ(AllRows(), (Rows{"whatever|is|here", "a|b|c"}));
}

TEST_F(TableTest, SpecialAndEmptyLinesMakeNoRows) {
    std::vector<int> indexes;
    table->OnSpecialData = [&indexes](csvtable::TCustomCsvDataSet&, int index, const std::string&) {
        indexes.push_back(index);
    };
    // Mixes the three line endings. The empty line makes no row but is counted, so the second
    // special line has index 4.
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\n>>one\n\nx,y,z\r>>two\r\n");
    table->OpenTable();
    EXPECT_EQ(AllRows(), Rows{"x|y|z"});
    EXPECT_EQ(indexes, (std::vector<int>{1, 4}));
}

TEST_F(TableTest, ANulByteEndsTheFile) {
    // The length is given because the constructor for C strings would stop at the NUL. The header
    // line takes 33 bytes and the first row 7, so the NUL is at offset 40.
    WriteFile(std::string("APPLICATIONNAME,CLASSNAME,MUTEX\r\na,b,c\r\n\0d,e,f\r\n", 47));
    table->OpenTable();
    EXPECT_EQ(AllRows(), Rows{"a|b|c"});
}

TEST_F(TableTest, DefinitionErrors) {
    table->SetCsvFieldDef("");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() +
                  ": Field Definition Error. CsvFieldDef, FieldDefs, and file contents must match: CsvFieldDef is "
                  "empty and the file does not exist");
    table->SetCsvFieldDef("A,B,");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": Unexpected error parsing CSV Field Definitions");
    // Field names are compared without regard to case, so these two are duplicates.
    table->SetCsvFieldDef("A,a");
    EXPECT_THROW(table->OpenTable(), db::EDatabaseError);
    EXPECT_FALSE(table->Active());
}

TEST_F(TableTest, AnEmptyFileNameFailsEveryOpen) {
    table->SetFileName("");
    // Even a table that loads nothing from a file needs a file name to open.
    table->SetLoadsFromFile(false);
    const std::string message = MessageOf<rtl::EAssertionFailed>([&] { table->OpenTable(); });
    // Searching backwards from position 0 can match at the start alone, so this checks the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(message.rfind("TCustomCsvDataSet.GetFileName - TableName property is not set", 0), 0u) << message;
}

#ifdef _WIN32
TEST_F(TableTest, AFileLockedByAnotherWriterRaisesTheFileErrorNamingIt) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\n");
    // Share mode 0 keeps others from opening the file until this handle is closed.
    HANDLE lock = CreateFileA(Path().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const std::string message = MessageOf<rtl::EFOpenError>([&] { table->OpenTable(); });
    CloseHandle(lock);
    EXPECT_NE(message.find(Path()), std::string::npos) << message;
    EXPECT_FALSE(table->Active());
    EXPECT_NO_THROW(table->OpenTable());
}
#endif

TEST_F(TableTest, ClosingATableThatWasOnlyReadLeavesTheFileAlone) {
    // Blanks around cells, quotes and mixed line endings would hardly survive a rewrite, so
    // identical bytes show that nothing was saved.
    const std::string content = "APPLICATIONNAME,CLASSNAME,MUTEX\r\n a , \"b,c\" ,m\n\r\n>>x\r\n";
    WriteFile(content);
    table->OpenTable();
    AllRows();
    table->CloseTable();
    EXPECT_EQ(ReadFile(), content);
    EXPECT_FALSE(table->Changed());
}

TEST_F(TableTest, FileNameResolution) {
    const std::string d(1, rtl::kPathDelim);
    csvtable::TCsvDataSet relative;
    relative.SetFileName("." + d + "list.csv");
    // A leading dot stays in the path as written, whereas the "sub" and ".." further down cancel
    // out.
    EXPECT_EQ(relative.GetFileName(), rtl::GetCurrentDir() + d + "." + d + "list.csv");
    relative.SetFileName("list.csv");
    EXPECT_EQ(relative.GetFileName(), rtl::ExpandFileName("list.csv"));
    relative.SetFileName("sub" + d + ".." + d + "list.csv");
    EXPECT_EQ(relative.GetFileName(), rtl::GetCurrentDir() + d + "list.csv");
}

TEST_F(TableTest, SettingsThatNeedAClosedTableAreRefusedWhileOpen) {
    // No file is written first; a missing file opens as an empty table, which is enough here.
    table->OpenTable();
    EXPECT_THROW(table->SetFileName("other.csv"), db::EDatabaseError);
    EXPECT_THROW(table->SetCsvFieldDef("A"), db::EDatabaseError);
    EXPECT_NO_THROW(table->SetCsvFieldDef(test::kListFieldDef));  // the same text is no change
    EXPECT_EQ(table->FileName(), Path());
}

}  // namespace
