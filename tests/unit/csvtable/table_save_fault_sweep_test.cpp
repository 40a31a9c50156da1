// Every file-system call of a save made to fail in turn: once or for good,
// with a full disk or an I/O error, over four layouts of the backup ring.
// Whatever fails, the table file is as it was or wholly new, no temporary
// file is left, no backup copy is lost, and a failure reaches the caller with
// the table kept for a later save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "csvtable/csv_dataset.h"
#include "csvtable/file/backups.h"
#include "rtl/exception.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/in_memory_file_system.h"
#include "tests/support/temp_folder.h"

namespace {

using test::Fault;
using test::FaultInjectingFileSystem;
using test::Persistence;

const std::string kHeader = "APPLICATIONNAME,CLASSNAME,MUTEX\r\n";
const std::string kOldContent =
    kHeader + "Notepad,NpClass,NpMutex\r\nCalc,CalcFrame,CalcMutex\r\nPaint,PaintClass,\r\n";
const std::string kNewContent =
    kHeader + "Notepad,Changed,NpMutex\r\nCalc,CalcFrame,CalcMutex\r\nPaint,PaintClass,\r\n";
constexpr int kSlots = 10;

enum class Layout { NoBackups, BackupsWithoutFolder, PartRing, FullRing };

struct LayoutCase {
    Layout layout;
    int slotsBefore;  // slots 0 to slotsBefore - 1 hold copies
    int target;       // where the new copy goes
    int drop;         // the slot freed after it
    // On the platform's real file system (in a fresh folder) rather than in
    // memory: the real backend then cleans up after every failing step.
    bool onDisk = false;
};

// Names and contents of the entries in a folder; a folder shows as "<folder>".
using Files = std::map<std::string, std::string>;

// The table file and its ring, in memory (hundreds of saves stay fast, under
// Wine as well) or in a fresh folder on the real file system.
class Scene {
public:
    explicit Scene(const LayoutCase& layout) : layout_(layout) {
        if (layout.onDisk) folder_ = std::make_unique<test::TempFolder>();
        AddFolder(Root());
        AddFile(TablePath(), kOldContent);
        if (layout.slotsBefore > 0) AddFolder(BackupFolder());
        for (int slot = 0; slot < layout.slotsBefore; ++slot) {
            AddFile(csvtable::BackupFileName(TablePath(), slot), "copy " + std::to_string(slot) + "\r\n");
        }
        ringBefore_ = EntriesIn(BackupFolder());
    }

    rtl::FileSystem& Disk() { return folder_ ? rtl::DefaultFileSystem() : memory_; }
    std::string Root() const {
        if (folder_) return folder_->Path("sweep");
#ifdef _WIN32
        return "C:\\sweep";
#else
        return "/sweep";
#endif
    }
    std::string TablePath() const { return Root() + rtl::kPathDelim + "list.csv"; }
    std::string BackupFolder() const { return Root() + rtl::kPathDelim + "Backup"; }
    static std::string SlotName(int slot) { return "list.csv." + std::to_string(slot) + ".bak"; }
    std::string TableContent() const { return EntriesIn(Root()).at("list.csv"); }

    // A table over the file with one value changed, working through fileSystem.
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
        const Files root = EntriesIn(Root());
        for (const auto& [name, content] : root) {
            if (name == "list.csv") {
                EXPECT_TRUE(content == kOldContent || content == kNewContent) << "table file: " << content;
            } else {
                EXPECT_TRUE(name == "Backup" && layout_.layout != Layout::NoBackups) << "left in the folder: " << name;
            }
        }
        EXPECT_EQ(root.count("list.csv"), 1u);
        for (const auto& [name, content] : EntriesIn(BackupFolder())) {
            bool slot = false;
            for (int n = 0; n < kSlots; ++n) slot = slot || name == SlotName(n);
            EXPECT_TRUE(slot) << "left in the ring: " << name;
        }
    }

    // Every copy that was in the ring is still there, unless the ring's
    // design replaced it by a complete copy of the old file: the target slot
    // overwritten, the slot after it dropped once the target is complete.
    void ExpectNoCopyLost() const {
        const Files ring = EntriesIn(BackupFolder());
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
    void AddFolder(const std::string& path) {
        if (!folder_) return memory_.AddFolder(path);
        std::filesystem::create_directories(path);
    }
    void AddFile(const std::string& path, const std::string& content) {
        if (!folder_) return memory_.AddFile(path, content);
        std::ofstream(path, std::ios::binary) << content;
    }
    Files EntriesIn(const std::string& folder) const {
        if (!folder_) return memory_.EntriesIn(folder);
        Files found;
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_directory()) {
                found[name] = "<folder>";
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            found[name] = content.str();
        }
        return found;
    }

    test::InMemoryFileSystem memory_;
    std::unique_ptr<test::TempFolder> folder_;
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

class SaveFaultSweep : public ::testing::TestWithParam<LayoutCase> {
protected:
    int CallsOfASave() {
        Scene scene(GetParam());
        FaultInjectingFileSystem fileSystem(scene.Disk());
        auto table = scene.OpenChanged(fileSystem);
        fileSystem.ClearCalls();
        table->CloseTable();
        EXPECT_EQ(scene.TableContent(), kNewContent);
        scene.ExpectNothingHalfDone();
        scene.ExpectNoCopyLost();
        return static_cast<int>(fileSystem.Calls().size());
    }

    // Fails the nth call of the save; a failure must leave the table ready
    // to save again, which succeeds once the fault is gone.
    static bool FailAndSaveAgain(int n, Fault fault, Persistence persistence) {
        Scene scene(GetParam());
        FaultInjectingFileSystem fileSystem(scene.Disk());
        auto table = scene.OpenChanged(fileSystem);
        fileSystem.FailCall(n, fault, persistence);
        const std::optional<std::string> error = CloseReportingError(*table);
        scene.ExpectNothingHalfDone();
        scene.ExpectNoCopyLost();
        if (!error) {
            EXPECT_EQ(scene.TableContent(), kNewContent) << "a save reported done";
            return false;
        }
        EXPECT_NE(error->find(scene.TablePath()), std::string::npos) << *error;
        EXPECT_NE(error->find(FaultInjectingFileSystem::SystemTextOf(fault)), std::string::npos) << *error;
        EXPECT_TRUE(table->Changed());
        EXPECT_EQ(table->RecordCount(), 3);
        EXPECT_EQ(table->RowText(0), "Notepad,Changed,NpMutex");
        fileSystem.Disarm();
        table->OpenTable();  // repeats the failed close, the save included
        EXPECT_EQ(scene.TableContent(), kNewContent);
        EXPECT_FALSE(table->Changed());
        table->CloseTable();
        return true;
    }

    // Fails the nth call of the save, then destroys the table with the fault
    // still armed: the destruction tries the save again (backup included, so
    // the ring may move on) and stays quiet.
    static void FailAndDestroy(int n, Fault fault, Persistence persistence) {
        Scene scene(GetParam());
        FaultInjectingFileSystem fileSystem(scene.Disk());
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
    // On disk the kind of fault changes only the text: one kind keeps the
    // real file system's sweep short under Wine.
    const std::vector<Fault> faults =
        GetParam().onDisk ? std::vector<Fault>{Fault::IoError} : std::vector<Fault>{Fault::DiskFull, Fault::IoError};
    int failures = 0;
    for (int n = 1; n <= calls; ++n) {
        for (const Persistence persistence : {Persistence::Once, Persistence::Persistent}) {
            for (const Fault fault : faults) {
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

INSTANTIATE_TEST_SUITE_P(
    Layouts, SaveFaultSweep,
    ::testing::Values(LayoutCase{Layout::NoBackups, 0, 0, 1}, LayoutCase{Layout::BackupsWithoutFolder, 0, 0, 1},
                      LayoutCase{Layout::PartRing, 4, 4, 5}, LayoutCase{Layout::FullRing, kSlots, 1, 2},
                      LayoutCase{Layout::NoBackups, 0, 0, 1, true},
                      LayoutCase{Layout::BackupsWithoutFolder, 0, 0, 1, true},
                      LayoutCase{Layout::PartRing, 4, 4, 5, true}, LayoutCase{Layout::FullRing, kSlots, 1, 2, true}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        const std::string where = info.param.onDisk ? "OnDisk" : "InMemory";
        switch (info.param.layout) {
            case Layout::NoBackups: return "NoBackups" + where;
            case Layout::BackupsWithoutFolder: return "BackupsWithoutFolder" + where;
            case Layout::PartRing: return "PartRing" + where;
            case Layout::FullRing: return "FullRing" + where;
        }
        return "Unknown" + where;
    });

}  // namespace
