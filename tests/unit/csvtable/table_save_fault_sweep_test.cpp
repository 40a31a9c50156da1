// Every file-system call of a save made to fail in turn: once or for good,
// with a full disk or an I/O error, over four layouts of the backup ring.
// Whatever fails, the table file is as it was or wholly new, no temporary
// file is left, no backup copy is lost, and a failure reaches the caller with
// the table kept for a later save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "csvtable/csv_backups.h"
#include "csvtable/csv_dataset.h"
#include "rtl/exception.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/unit/temp_folder.h"

namespace {

using test::Fault;
using test::FaultInjectingFileSystem;
using test::Persistence;

const std::string kHeader = "APPLICATIONNAME,CLASSNAME,MUTEX\r\n";
const std::string kOldContent = kHeader + "Notepad,NpClass,NpMutex\r\nCalc,CalcFrame,CalcMutex\r\nPaint,PaintClass,\r\n";
const std::string kNewContent = kHeader + "Notepad,Changed,NpMutex\r\nCalc,CalcFrame,CalcMutex\r\nPaint,PaintClass,\r\n";
constexpr int kSlots = 10;

// The real file system without the forcing to disk: the sweep checks what
// the files hold, not what a power loss would leave, and a few hundred saves
// that each wait for the disk would make it slow. The calls themselves are
// still made, counted and failed above it.
class WithoutForcingToDisk final : public rtl::FileSystem {
public:
    rtl::PathKind Probe(const std::string& path) override { return real_.Probe(path); }
    void CreateFolder(const std::string& path) override { real_.CreateFolder(path); }
    std::unique_ptr<rtl::ReadableFile> OpenForReading(const std::string& path) override {
        return real_.OpenForReading(path);
    }
    std::unique_ptr<rtl::WritableFile> CreateTemporaryBeside(const std::string& path) override {
        return std::make_unique<UnforcedFile>(real_.CreateTemporaryBeside(path));
    }
    void MoveOver(const std::string& source, const std::string& target) override { real_.MoveOver(source, target); }
    void SyncFolder(const std::string&) override {}
    void Remove(const std::string& path) override { real_.Remove(path); }
    std::string ResolveLinks(const std::string& path) override { return real_.ResolveLinks(path); }

private:
    // Close writes what is buffered, so a flush that does nothing loses no byte.
    class UnforcedFile final : public rtl::WritableFile {
    public:
        explicit UnforcedFile(std::unique_ptr<rtl::WritableFile> file) : file_(std::move(file)) {}
        const std::string& Path() const override { return file_->Path(); }
        void Append(std::string_view bytes) override { file_->Append(bytes); }
        void Flush() override {}
        void Close() override { file_->Close(); }

    private:
        std::unique_ptr<rtl::WritableFile> file_;
    };

    rtl::FileSystem& real_ = rtl::DefaultFileSystem();
};

enum class Layout { NoBackups, BackupsWithoutFolder, PartRing, FullRing };

struct LayoutCase {
    Layout layout;
    int slotsBefore;  // slots 0 to slotsBefore - 1 hold copies
    int target;       // where the new copy goes
    int drop;         // the slot freed after it
};

// Names and contents of the files in a folder; a folder shows as "<folder>".
using Files = std::map<std::string, std::string>;

Files FilesIn(const std::string& folder) {
    Files files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory()) {
            files[name] = "<folder>";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            files[name] = content.str();
        }
    }
    return files;
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

class Scene {
public:
    explicit Scene(const LayoutCase& layout) : layout_(layout) {
        WriteFile(TablePath(), kOldContent);
        if (layout.slotsBefore > 0) std::filesystem::create_directory(BackupFolder());
        for (int slot = 0; slot < layout.slotsBefore; ++slot) {
            WriteFile(SlotPath(slot), "copy " + std::to_string(slot) + "\r\n");
        }
        ringBefore_ = FilesIn(BackupFolder());
    }

    std::string TablePath() const { return folder_.Path("list.csv"); }
    std::string BackupFolder() const { return folder_.Path("Backup"); }
    std::string SlotPath(int slot) const { return csvtable::BackupFileName(TablePath(), slot); }
    static std::string SlotName(int slot) { return "list.csv." + std::to_string(slot) + ".bak"; }

    // A table over the file with one value changed, working through fs.
    std::unique_ptr<csvtable::TCsvDataSet> OpenChanged(rtl::FileSystem& fileSystem) const {
        auto table = std::make_unique<csvtable::TCsvDataSet>();
        table->SetFileSystem(fileSystem);
        table->SetCsvFieldDef("APPLICATIONNAME,CLASSNAME,MUTEX");
        table->SetFileName(TablePath());
        table->SetAutoBackupCount(layout_.layout == Layout::NoBackups ? 0 : kSlots);
        table->OpenTable();
        table->EditRow();
        table->FieldByName("CLASSNAME").SetFieldAsString("Changed");
        table->PostRow();
        return table;
    }

    // The table file is the old or the new content, next to nothing but the
    // Backup folder, which holds nothing but slots.
    void ExpectNothingHalfDone() const {
        const Files root = FilesIn(folder_.Root());
        for (const auto& [name, content] : root) {
            if (name == "list.csv") {
                EXPECT_TRUE(content == kOldContent || content == kNewContent) << "table file: " << content;
            } else {
                EXPECT_TRUE(name == "Backup" && layout_.layout != Layout::NoBackups) << "left in the folder: " << name;
            }
        }
        EXPECT_EQ(root.count("list.csv"), 1u);
        for (const auto& [name, content] : FilesIn(BackupFolder())) {
            bool slot = false;
            for (int n = 0; n < kSlots; ++n) slot = slot || name == SlotName(n);
            EXPECT_TRUE(slot) << "left in the ring: " << name;
        }
    }

    // Every copy that was in the ring is still there, unless the ring's
    // design replaced it by a complete copy of the old file: the target slot
    // overwritten, the slot after it dropped once the target is complete.
    void ExpectNoCopyLost() const {
        const Files ring = FilesIn(BackupFolder());
        const auto target = ring.find(SlotName(layout_.target));
        const bool targetComplete = target != ring.end() && target->second == kOldContent;
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::string name = SlotName(slot);
            const auto before = ringBefore_.find(name);
            const auto after = ring.find(name);
            if (slot == layout_.target && targetComplete) continue;
            if (before == ringBefore_.end()) {
                EXPECT_TRUE(after == ring.end()) << name << " appeared: " << after->second;
            } else if (after == ring.end()) {
                EXPECT_TRUE(slot == layout_.drop && targetComplete) << name << " lost";
            } else {
                EXPECT_EQ(after->second, before->second) << name << " changed";
            }
        }
    }

private:
    test::TempFolder folder_;
    LayoutCase layout_;
    Files ringBefore_;
};

// The message of the error the close raised, or nothing when it succeeded.
std::optional<std::string> CloseReportingError(csvtable::TCsvDataSet& table) {
    try {
        table.CloseTable();
    } catch (const rtl::Exception& error) {
        return error.Message();
    } catch (const std::exception& other) {
        ADD_FAILURE() << "not an rtl::Exception: " << other.what();
        return std::string();
    }
    return std::nullopt;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class SaveFaultSweep : public ::testing::TestWithParam<LayoutCase> {
protected:
    int CallsOfASave() {
        Scene scene(GetParam());
        WithoutForcingToDisk disk;
        FaultInjectingFileSystem fileSystem(disk);
        auto table = scene.OpenChanged(fileSystem);
        fileSystem.ClearCalls();
        table->CloseTable();
        EXPECT_EQ(ReadWhole(scene.TablePath()), kNewContent);
        scene.ExpectNothingHalfDone();
        scene.ExpectNoCopyLost();
        return static_cast<int>(fileSystem.Calls().size());
    }

    // Fails the nth call of the save; a failure must leave the table ready
    // to save again, which succeeds once the fault is gone.
    static bool FailAndSaveAgain(int n, Fault fault, Persistence persistence) {
        Scene scene(GetParam());
        WithoutForcingToDisk disk;
        FaultInjectingFileSystem fileSystem(disk);
        auto table = scene.OpenChanged(fileSystem);
        fileSystem.FailCall(n, fault, persistence);
        const std::optional<std::string> error = CloseReportingError(*table);
        scene.ExpectNothingHalfDone();
        scene.ExpectNoCopyLost();
        if (!error) {
            EXPECT_EQ(ReadWhole(scene.TablePath()), kNewContent) << "a save reported done";
            return false;
        }
        EXPECT_NE(error->find(scene.TablePath()), std::string::npos) << *error;
        EXPECT_NE(error->find(FaultInjectingFileSystem::SystemTextOf(fault)), std::string::npos) << *error;
        EXPECT_TRUE(table->Changed());
        EXPECT_EQ(table->RecordCount(), 3);
        EXPECT_EQ(table->RowText(0), "Notepad,Changed,NpMutex");
        fileSystem.Disarm();
        table->OpenTable();  // repeats the failed close, the save included
        EXPECT_EQ(ReadWhole(scene.TablePath()), kNewContent);
        EXPECT_FALSE(table->Changed());
        table->CloseTable();
        return true;
    }

    // Fails the nth call of the save, then destroys the table with the fault
    // still armed: the destruction tries the save again (backup included, so
    // the ring may move on) and stays quiet.
    static void FailAndDestroy(int n, Fault fault, Persistence persistence) {
        Scene scene(GetParam());
        WithoutForcingToDisk disk;
        FaultInjectingFileSystem fileSystem(disk);
        auto table = scene.OpenChanged(fileSystem);
        fileSystem.FailCall(n, fault, persistence);
        EXPECT_TRUE(CloseReportingError(*table).has_value());
        table.reset();
        scene.ExpectNothingHalfDone();
    }
};

TEST_P(SaveFaultSweep, NoFailingCallLosesTheFileACopyOrTheChanges) {
    const int calls = CallsOfASave();
    ASSERT_GT(calls, 0);
    int failures = 0;
    for (int n = 1; n <= calls; ++n) {
        for (const Persistence persistence : {Persistence::Once, Persistence::Persistent}) {
            for (const Fault fault : {Fault::DiskFull, Fault::IoError}) {
                SCOPED_TRACE(::testing::Message() << "call " << n << " of " << calls
                                                  << (persistence == Persistence::Once ? ", once" : ", persistent")
                                                  << (fault == Fault::DiskFull ? ", disk full" : ", I/O error"));
                if (FailAndSaveAgain(n, fault, persistence)) {
                    ++failures;
                    FailAndDestroy(n, fault, persistence);
                }
                if (HasFailure()) return;
            }
        }
    }
    // The write of the table file is part of every save: its steps must fail it.
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SaveFaultSweep,
                         ::testing::Values(LayoutCase{Layout::NoBackups, 0, 0, 1},
                                           LayoutCase{Layout::BackupsWithoutFolder, 0, 0, 1},
                                           LayoutCase{Layout::PartRing, 4, 4, 5},
                                           LayoutCase{Layout::FullRing, kSlots, 1, 2}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             switch (info.param.layout) {
                                 case Layout::NoBackups: return "NoBackups";
                                 case Layout::BackupsWithoutFolder: return "BackupsWithoutFolder";
                                 case Layout::PartRing: return "PartRing";
                                 case Layout::FullRing: return "FullRing";
                             }
                             return "Unknown";
                         });

}  // namespace
