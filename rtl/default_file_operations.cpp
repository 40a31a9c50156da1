// The whole-file operations on the platform's real file system.
#include "rtl/exception.h"
#include "rtl/file_operations.h"

namespace rtl {

// False for a folder too: only a path probed as a file counts.
bool FileExists(const std::string& path) { return DefaultFileSystem().Probe(path) == PathKind::File; }

bool DirectoryExists(const std::string& path) { return DefaultFileSystem().Probe(path) == PathKind::Folder; }

bool ForceDirectories(const std::string& path) {
    try {
        CreateFolderWithParents(DefaultFileSystem(), path);
        // Also reached when nothing had to be thrown, so true means no error.
        return true;
    } catch (const Exception&) {
        // The error's message is lost here; exceptions outside the rtl family, such as
        // std::bad_alloc, still reach the caller.
        return false;
    }
}

TextBuffer ReadFileText(const std::string& path) { return ReadFileText(DefaultFileSystem(), path); }

void WriteFileReplacing(const std::string& path, std::string_view content) {
    // The extra file system argument selects the other overload, so this does not recurse.
    WriteFileReplacing(DefaultFileSystem(), path, content);
}

}  // namespace rtl
