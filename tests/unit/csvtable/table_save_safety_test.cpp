// Saving where the file system makes it hard: a backup slot that cannot be
// seen, a table file reached through a symbolic link, the folder entry of the
// new file that must reach the disk.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "csvtable/file/backups.h"
#include "rtl/file_operations.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::Fault;
using test::FaultInjectingFileSystem;
using test::FileCall;
using test::MessageOf;

const std::string kHeader = "APPLICATIONNAME,CLASSNAME,MUTEX\r\n";

class SaveSafetyTest : public test::TableTest {
protected:
    void ChangeFirstRow(const std::string& value = "Changed") {
        table->OpenTable();
        table->EditRow();
        table->FieldByName("CLASSNAME").SetFieldAsString(value);
        table->PostRow();
    }

    FaultInjectingFileSystem fileSystem{rtl::DefaultFileSystem()};
};

TEST_F(SaveSafetyTest, ABackupSlotThatCannotBeSeenIsNeitherOverwrittenNorFollowedByADrop) {
    WriteFile(kHeader + "a,b,c\r\n");
    ASSERT_TRUE(rtl::ForceDirectories(Path("Backup")));
    for (int slot = 0; slot < 4; ++slot) {
        std::ofstream(csvtable::BackupFileName(Path(), slot), std::ios::binary) << "copy " << slot;
    }
    table->SetFileSystem(fileSystem);
    table->SetAutoBackupCount(10);
    ChangeFirstRow();
    fileSystem.FailCallsOn(FileCall::Probe, csvtable::BackupFileName(Path(), 0), Fault::IoError);
    table->CloseTable();  // the backup step gives up; the save goes on

    EXPECT_EQ(ReadFile(), kHeader + "a,Changed,c\r\n");
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(ReadFile("Backup" + std::string(1, rtl::kPathDelim) + "list.csv." + std::to_string(slot) + ".bak"),
                  "copy " + std::to_string(slot));
    }
    EXPECT_FALSE(rtl::FileExists(csvtable::BackupFileName(Path(), 4)));
}

TEST_F(SaveSafetyTest, AFileWhoseStateCannotBeReadDoesNotOpenAsAnEmptyTable) {
    WriteFile(kHeader + "a,b,c\r\n");
    table->SetFileSystem(fileSystem);
    fileSystem.FailCallsOn(FileCall::Probe, Path(), Fault::IoError);
    const std::string message = MessageOf<rtl::EFOpenError>([&] { table->OpenTable(); });
    EXPECT_NE(message.find(Path()), std::string::npos) << message;
    EXPECT_FALSE(table->Active());
}

TEST_F(SaveSafetyTest, TheTablesFolderIsSyncedAfterTheFileIsReplaced) {
    WriteFile(kHeader + "a,b,c\r\n");
    table->SetFileSystem(fileSystem);
    ChangeFirstRow();
    fileSystem.ClearCalls();
    table->CloseTable();
    const std::string tableFolder = folder.Root() + rtl::kPathDelim;
    const auto& calls = fileSystem.Calls();
    const auto replaced = std::find_if(calls.begin(), calls.end(), [&](const test::LoggedCall& call) {
        return call.call == FileCall::MoveOver && call.path == Path();
    });
    ASSERT_NE(replaced, calls.end());
    EXPECT_TRUE(std::any_of(replaced, calls.end(), [&](const test::LoggedCall& call) {
        return call.call == FileCall::SyncFolder && call.path == tableFolder;
    }));

    // A failing sync is the save's failure: the file holds the new content
    // already, but the change stays marked so that a later save repeats it.
    ChangeFirstRow("Again");
    fileSystem.FailCallsOn(FileCall::SyncFolder, tableFolder, Fault::IoError);
    const std::string message = MessageOf<rtl::EFCreateError>([&] { table->CloseTable(); });
    EXPECT_NE(message.find(Path()), std::string::npos) << message;
    EXPECT_EQ(ReadFile(), kHeader + "a,Again,c\r\n");
    EXPECT_TRUE(table->Changed());
    fileSystem.Disarm();
    table->OpenTable();
    EXPECT_FALSE(table->Changed());
}

// Makes a symbolic link; empty when it did, else why it could not.
std::string MakeSymbolicLink(const std::string& link, const std::string& target) {
#ifdef _WIN32
    if (!CreateSymbolicLinkA(link.c_str(), target.c_str(), 0)) {
        return "CreateSymbolicLinkA failed with error " + std::to_string(GetLastError());
    }
    // Wine (8.0) answers success and makes nothing.
    const DWORD attributes = GetFileAttributesA(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return "CreateSymbolicLinkA answered success but made no link (Wine's stub)";
    }
    return std::string();
#else
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return error ? error.message() : std::string();
#endif
}

TEST_F(SaveSafetyTest, SavingThroughASymbolicLinkUpdatesItsTargetAndKeepsTheLink) {
    const std::string d(1, rtl::kPathDelim);
    ASSERT_TRUE(rtl::ForceDirectories(Path("real")));
    WriteFile(kHeader + "a,b,c\r\n", "real" + d + "list.csv");
    const std::string unlinked = MakeSymbolicLink(Path("link.csv"), "real" + d + "list.csv");
    if (!unlinked.empty()) GTEST_SKIP() << "no symbolic link to save through: " << unlinked;
    table->SetFileName(Path("link.csv"));
    ChangeFirstRow();
    table->CloseTable();

    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.csv")));
    EXPECT_EQ(ReadFile("real" + d + "list.csv"), kHeader + "a,Changed,c\r\n");
    EXPECT_EQ(ReadFile("link.csv"), kHeader + "a,Changed,c\r\n");
    // The temporary file was made beside the target and is gone.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Path("real"))) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1u);
}

}  // namespace
