/*
 * Checks what closing a changed table writes to disk, and when it writes nothing. Many cases run
 * one cycle of open, append, post and close, where the close does the saving, and then compare the
 * file's exact text, line ends included. The changed mark links the steps: a successful save
 * clears it, while a failed or switched-off save leaves it set. The next open then repeats a
 * failed save, or, with saving off, drops the changes and reads the file again. The last cases
 * cover separators, raw row texts and the order of loaded rows.
 */
#include <gtest/gtest.h>

#include "csvtable/file/backups.h"
#include "rtl/file_operations.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;
using test::TableTest;

class SavingTest : public TableTest {
protected:
    // MUTEX stays unset, so the saved row ends in an empty cell: "app Name,class Name,". The table
    // is closed on return, so repeated calls each add one row and cause one write.
    void AppendSample() {
        table->OpenTable();
        table->AppendRow();
        table->FieldByName("APPLICATIONNAME").SetFieldAsString("app Name");
        table->FieldByName("CLASSNAME").SetFieldAsString("class Name");
        table->PostRow();
        table->CloseTable();
    }
    std::string Header() const { return "APPLICATIONNAME,CLASSNAME,MUTEX\r\n"; }
};

TEST_F(SavingTest, TheSampleRowIsAppendedAndTheWholeFileRewritten) {
    // The input differs from the saved form on purpose: a lower-case column name, bare line feeds,
    // an empty line and a special line. A save that only added a line at the end would keep them;
    // the expected text has none of them.
    WriteFile("applicationname,CLASSNAME,MUTEX\nNotepad,NpClass,NpMutex\n\n>>note\n");
    AppendSample();
    EXPECT_EQ(ReadFile(), Header() + "Notepad,NpClass,NpMutex\r\napp Name,class Name,\r\n");
    EXPECT_FALSE(table->Changed());
    EXPECT_FALSE(rtl::DirectoryExists(folder.Path("Backup")));
}

TEST_F(SavingTest, AMissingFileAndFolderAreCreated) {
    const std::string path = folder.Path("new") + rtl::kPathDelim + "sub" + rtl::kPathDelim + "list.csv";
    table->SetFileName(path);
    AppendSample();
    EXPECT_EQ(rtl::ReadFileText(path).View(), Header() + "app Name,class Name,\r\n");
}

TEST_F(SavingTest, HeaderForms) {
    table->SetHasHeaderRow(false);
    AppendSample();
    EXPECT_EQ(ReadFile(), "app Name,class Name,\r\n");

    // The first line is now the definition itself, types and sizes included, instead of the bare
    // column names. NAME is never set, so its cell is empty in "7,".
    auto extended = std::make_unique<csvtable::TCsvDataSet>();
    extended->SetFileName(Path("extended.csv"));
    extended->SetCsvFieldDef("ID:%,NAME:$30");
    extended->SetExtendedHeaderInfo(true);
    extended->OpenTable();
    extended->AppendRow();
    extended->FieldByName("ID").SetFieldAsString("7");
    extended->PostRow();
    extended->CloseTable();
    EXPECT_EQ(ReadFile("extended.csv"), "ID:%,NAME:$30\r\n7,\r\n");
}

// Without a header row the first line is a row: the definition line has no
// place in the file, or every save would add it as one more row.
TEST_F(SavingTest, ExtendedHeaderInfoWritesNoFirstLineWithoutAHeaderRow) {
    WriteFile("1,2\n3,4\n");
    table->SetCsvFieldDef("A,B:%");
    table->SetHasHeaderRow(false);
    table->SetExtendedHeaderInfo(true);
    // No row is edited, so the changed mark is set by hand to force each save. The second pass
    // reads what the first one wrote, where a stray definition line would show up as a third row.
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        table->OpenTable();
        EXPECT_EQ(AllRows(), (std::vector<std::string>{"1|2", "3|4"}));
        table->SetChanged(true);
        table->CloseTable();
        EXPECT_EQ(ReadFile(), "1,2\r\n3,4\r\n");
    }
}

TEST_F(SavingTest, NothingIsWrittenWithoutAChangeOrWithSavingOff) {
    const std::string content = "APPLICATIONNAME,CLASSNAME,MUTEX\nx,y,z\n";
    WriteFile(content);
    table->SetSavesChanges(false);
    AppendSample();
    EXPECT_EQ(ReadFile(), content);
    EXPECT_TRUE(table->Changed());
    // This open reads the file again and discards the unsaved sample row, which is why the count
    // below is 2: the file's row and the added one.
    table->OpenTable();
    EXPECT_FALSE(table->Changed());
    table->AddRowsFromList(rtl::TStringList{"APPLICATIONNAME,CLASSNAME,MUTEX", "added,,"});
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(Field("APPLICATIONNAME"), "added");
    // Saving is on again, yet the file stays as it was: rows added from a list do not mark the
    // table as changed.
    table->SetSavesChanges(true);
    table->CloseTable();
    EXPECT_EQ(ReadFile(), content);
}

TEST_F(SavingTest, BackupsRingThroughTenSlotsLeavingOneFree) {
    WriteFile(Header());
    table->SetAutoBackupCount(3);
    // The count of 3 given above reads back as 10. Writes 1 to 10 put their copies in slots 0 to
    // 9, and write 11 comes round to slot 0. Slot 1 is then the free one, hence "x." at the start
    // of the pattern. Slot 0 holds the file as write 10 left it, with ten rows.
    for (int write = 1; write <= 11; ++write) {
        AppendSample();
        EXPECT_EQ(table->AutoBackupCount(), 10);
    }
    std::string present;
    for (int slot = 0; slot < 10; ++slot)
        present += rtl::FileExists(csvtable::BackupFileName(Path(), slot)) ? "x" : ".";
    EXPECT_EQ(present, "x.xxxxxxxx");
    // The copy is the file as it was before the write that made it.
    EXPECT_EQ(rtl::ReadFileText(csvtable::BackupFileName(Path(), 0)).View(), Header() + std::string([] {
                                                                                 std::string rows;
                                                                                 for (int i = 0; i < 10; ++i)
                                                                                     rows += "app Name,class Name,\r\n";
                                                                                 return rows;
                                                                             }()));
}

TEST_F(SavingTest, NoBackupOfAFileThatDoesNotExistYet) {
    table->SetAutoBackupCount(5);
    AppendSample();
    EXPECT_FALSE(rtl::DirectoryExists(folder.Path("Backup")));
}

TEST_F(SavingTest, AFailedWriteKeepsTheRowsTheChangeAndTheOldFile) {
    // A folder that is not empty stands where the table file should go, so the save cannot put a
    // file there. Loading is switched off below so that the open does not try to read that folder.
    ASSERT_TRUE(rtl::ForceDirectories(Path("blocked.csv") + rtl::kPathDelim + "inside"));
    table->SetFileName(Path("blocked.csv"));
    table->SetLoadsFromFile(false);
    table->OpenTable();
    table->AppendRow();
    table->FieldByName("MUTEX").SetFieldAsString("m");
    table->PostRow();
    EXPECT_THROW(table->CloseTable(), rtl::EFCreateError);
    EXPECT_TRUE(table->Changed());
    EXPECT_EQ(table->RecordCount(), 1);
    EXPECT_THROW(table->OpenTable(), rtl::EFCreateError);  // the open repeats the close first
    EXPECT_TRUE(rtl::DirectoryExists(Path("blocked.csv") + rtl::kPathDelim + "inside"));
}

TEST_F(SavingTest, SeparatorsThatCannotSeparate) {
    table->SetSeparator(';');
    EXPECT_EQ(table->Separator(), ';');
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->SetSeparator('\r'); }),
              "Invalid separator character (#13)");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->SetSeparator('"'); }),
              "Invalid separator character (\")");
    // A refused separator leaves the one set before in force.
    EXPECT_EQ(table->Separator(), ';');
}

TEST_F(SavingTest, RowAndCellTexts) {
    WriteFile(Header() + " a ,\"b,c\",m\r\nlast,,\r\n");
    table->OpenTable();
    EXPECT_EQ(table->RowText(0), " a ,\"b,c\",m");
    // Row -1 is the last row, not the current one, which is still the first. Texts come back as
    // stored, with blanks and quotes kept. A column out of range gives "<ERROR>", while a row out
    // of range throws.
    EXPECT_EQ(table->RowText(-1), "last,,");
    EXPECT_EQ(table->ColumnTextOfRow(0, 1), "\"b,c\"");
    EXPECT_EQ(table->ColumnTextOfRow(-1, 81), "<ERROR>");
    EXPECT_EQ(table->CurrentRowText(), " a ,\"b,c\",m");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->RowText(2); }), "No database record");
}

TEST_F(SavingTest, RowsLoadedIntoAClosedTableComeBeforeTheFilesRows) {
    WriteFile(Header() + "fromfile,,\r\n");
    table->SetLoadsFromFile(true);
    table->CloseAndLoadFromList(rtl::TStringList{"APPLICATIONNAME,CLASSNAME,MUTEX", "fromlist,,"});
    table->OpenTable();
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"fromlist||", "fromfile||"}));
}

}  // namespace
