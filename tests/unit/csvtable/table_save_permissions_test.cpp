// A save respects the file's permissions: a file that is not to be written
// (POSIX: no write permission, 0444 in a folder the process may write;
// Windows: the read-only attribute) is refused before anything changes and
// the table keeps its changes; a file that is replaced keeps its mode and,
// where the process may give it, its owner.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>

#include "rtl/exception.h"
#include "tests/support/in_memory_file_system.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

const std::string kFile = "APPLICATIONNAME,CLASSNAME,MUTEX\r\na,b,c\r\n";

class SavePermissionsTest : public test::TableTest {
protected:
    void ChangeAndClose() {
        table->OpenTable();
        table->EditRow();
        table->FieldByName("CLASSNAME").SetFieldAsString("changed");
        table->PostRow();
        table->CloseTable();
    }
    void SetReadOnly(bool readOnly) {
#ifdef _WIN32
        const DWORD attributes = GetFileAttributesA(Path().c_str());
        SetFileAttributesA(Path().c_str(), readOnly ? attributes | FILE_ATTRIBUTE_READONLY
                                                    : attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
#else
        ::chmod(Path().c_str(), readOnly ? 0444 : 0644);
#endif
    }
};

TEST_F(SavePermissionsTest, AReadOnlyFileIsNotReplacedAndTheTableKeepsItsChanges) {
    WriteFile(kFile);
    SetReadOnly(true);
    table->SetAutoBackupCount(10);
    try {
        ChangeAndClose();
        FAIL() << "the save did not fail";
    } catch (const rtl::EFCreateError& error) {
        EXPECT_EQ(error.FileName(), Path());
        EXPECT_NE(std::string(error.what()).find(Path()), std::string::npos) << error.what();
    }
    // Nothing changed: the file, its folder (no backup, no temporary file).
    EXPECT_EQ(ReadFile(), kFile);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Backup")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("")), {}), 1);
    // The table keeps its rows and its changes; once the file may be
    // written, the next open saves them.
    EXPECT_TRUE(table->Changed());
    SetReadOnly(false);
    table->OpenTable();
    EXPECT_EQ(ReadFile(), "APPLICATIONNAME,CLASSNAME,MUTEX\r\na,changed,c\r\n");
}

#ifndef _WIN32
TEST_F(SavePermissionsTest, AReplacedFileKeepsItsModeAndOwner) {
    WriteFile(kFile);
    ::chmod(Path().c_str(), 0640);
    // Only a privileged process can give a file another owner; the tests
    // run as one in CI, and otherwise check the mode alone.
    const bool privileged = ::geteuid() == 0;
    if (privileged) {
        ASSERT_EQ(::chown(Path().c_str(), 4321, 4322), 0);
    }
    ChangeAndClose();
    struct stat info {};
    ASSERT_EQ(::stat(Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (privileged) {
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 4322u);
    }
    EXPECT_EQ(ReadFile(), "APPLICATIONNAME,CLASSNAME,MUTEX\r\na,changed,c\r\n");
}
#endif

// Through the file-system seam: a double that keeps a read-only mark.
TEST(SavePermissionsSeam, TheSeamsReadOnlyMarkRefusesTheSave) {
    test::InMemoryFileSystem files;
    const std::string folder = rtl::ExpandFileName(std::string(1, rtl::kPathDelim) + "tables");
    const std::string path = folder + rtl::kPathDelim + "list.csv";
    files.AddFolder(folder);
    files.AddFile(path, kFile);
    files.SetReadOnly(path);
    csvtable::TCsvDataSet table;
    table.SetFileSystem(files);
    table.SetFileName(path);
    table.SetCsvFieldDef(test::kListFieldDef);
    table.OpenTable();
    table.SetChanged(true);
    EXPECT_THROW(table.CloseTable(), rtl::EFCreateError);
    EXPECT_EQ(files.EntriesIn(folder), (std::map<std::string, std::string>{{"list.csv", kFile}}));
    files.SetReadOnly(path, false);
    table.OpenTable();
    EXPECT_FALSE(table.Changed());
}

}  // namespace
