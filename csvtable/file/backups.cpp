// The numbered backup copies in the Backup folder beside a table file: the ring of slots, copied before any is dropped.
#include "csvtable/file/backups.h"

#include "rtl/exception.h"
#include "rtl/file_operations.h"

namespace csvtable {

namespace {

struct FolderAndName {
    std::string folder;
    std::string name;
};

FolderAndName SplitFolderAndName(const std::string& path) {
    const size_t delimiter = path.rfind(rtl::kPathDelim);
    if (delimiter == std::string::npos) return {std::string(), path};
    return {path.substr(0, delimiter + 1), path.substr(delimiter + 1)};
}

std::string BackupFolder(const std::string& path) {
    return SplitFolderAndName(path).folder + "Backup" + rtl::kPathDelim;
}

}  // namespace

std::string BackupFileName(const std::string& path, int slot) {
    return BackupFolder(path) + SplitFolderAndName(path).name + "." + std::to_string(slot) + ".bak";
}

void MakeBackup(rtl::FileSystem& fileSystem, const std::string& path, int count) {
    try {
        if (count <= 0 || fileSystem.Probe(path) != rtl::PathKind::File) return;
        rtl::CreateFolderWithParents(fileSystem, BackupFolder(path));
        int target = 1;
        int drop = 2 % count;
        for (int n = 0; n < count; ++n) {
            if (fileSystem.Probe(BackupFileName(path, n)) != rtl::PathKind::File) {
                target = n;
                drop = (n + 1) % count;
                break;
            }
        }
        rtl::CopyFileReplacing(fileSystem, path, BackupFileName(path, target));
        const std::string dropName = BackupFileName(path, drop);
        if (fileSystem.Probe(dropName) == rtl::PathKind::File) fileSystem.Remove(dropName);
    } catch (const rtl::Exception&) {
        // A backup is a convenience: the save itself must not fail for it.
    }
}

}  // namespace csvtable
