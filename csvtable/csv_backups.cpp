/*
 * Copies a table file into a numbered slot of a Backup folder beside it, finding the slot from
 * which files exist, so no counter is stored.
 */
#include "csvtable/csv_backups.h"

#include "rtl/file_system.h"

namespace csvtable {

namespace {

struct FolderAndName {
    std::string folder;
    std::string name;
};

// The folder keeps its trailing delimiter; a bare name gives an empty folder, so its backup path
// stays relative.
FolderAndName SplitFolderAndName(const std::string& path) {
    const size_t delimiter = path.rfind(rtl::PathDelim);
    if (delimiter == std::string::npos) return {std::string(), path};
    return {path.substr(0, delimiter + 1), path.substr(delimiter + 1)};
}

std::string BackupFolder(const std::string& path) {
    return SplitFolderAndName(path).folder + "Backup" + rtl::PathDelim;
}

}  // namespace

std::string BackupFileName(const std::string& path, int slot) {
    return BackupFolder(path) + SplitFolderAndName(path).name + "." + std::to_string(slot) + ".bak";
}

void MakeBackup(const std::string& path, int count) {
    if (count <= 0 || !rtl::FileExists(path)) return;
    const std::string folder = BackupFolder(path);
    if (!rtl::DirectoryExists(folder)) rtl::ForceDirectories(folder);
    int target = 1;
    int drop = 2 % count;
    // The first gap is the next slot: with count 3 and slots 0 and 1 taken, the copy goes to 2 and
    // slot 0 is freed as the next gap.
    for (int n = 0; n < count; ++n) {
        if (!rtl::FileExists(BackupFileName(path, n))) {
            target = n;
            drop = (n + 1) % count;
            break;
        }
    }
    const std::string dropName = BackupFileName(path, drop);
    if (rtl::FileExists(dropName)) rtl::DeleteFileIfExists(dropName);
    rtl::CopyFileOverwriting(path, BackupFileName(path, target));
}

}  // namespace csvtable
