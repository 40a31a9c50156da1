#pragma once
// Whole-file operations, written once over the FileSystem primitives so that
// both backends behave alike and tests can fail any single step.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "rtl/file_system.h"
#include "rtl/text_buffer.h"

namespace rtl {

// How many threads read one large file at once. The fresh memory a read
// fills is made ready by the system on the thread that first touches it,
// which for a large file costs more than the copy itself: parts read on
// several cores share that out.
struct FileReadThreads {
    // 1: the file is read on the calling thread alone.
    int most = 8;
    // A smaller part costs more in starting its thread than it saves.
    size_t leastBytesEach = size_t{8} << 20;
};

// Reads a whole file; other processes may read it meanwhile but not write it.
// Raises EFOpenError naming the file. A large file is read in parts at once
// (FileReadThreads{}), the same bytes as one read after the other gives.
TextBuffer ReadFileText(FileSystem& fileSystem, const std::string& path);
TextBuffer ReadFileText(FileSystem& fileSystem, const std::string& path, const FileReadThreads& threads);

// Fills the new content of a file, part by part.
using ContentWriter = std::function<void(WritableFile& file)>;

// Replaces the file at path with what writeContent appends, as one step: the
// content goes to a temporary file beside the file that path really reaches
// (a symbolic link is followed and kept), is forced to the disk and then takes
// that file's place, and the folder is synced. Afterwards the file is either
// as it was or wholly the new content, and no temporary file is left. Raises
// EFCreateError naming path, with the system's text of the failing step; an
// error of another kind from writeContent passes unchanged.
void WriteFileReplacing(FileSystem& fileSystem, const std::string& path, const ContentWriter& writeContent);
void WriteFileReplacing(FileSystem& fileSystem, const std::string& path, std::string_view content);

// Raises the EFCreateError WriteFileReplacing would raise for a file at path
// (through its links) that is not to be written (FileSystem::CheckWritable),
// before anything is written.
void CheckReplaceable(FileSystem& fileSystem, const std::string& path);

// Copies a file over target, streaming it through the same replacing steps:
// a failed copy never leaves a partial target. Raises EFCreateError naming
// target (also when the source cannot be read).
void CopyFileReplacing(FileSystem& fileSystem, const std::string& source, const std::string& target);

// Creates the folder and every missing parent. Raises the error of the first
// step that fails.
void CreateFolderWithParents(FileSystem& fileSystem, const std::string& folder);

// --- the same on the default file system
// A file, not a folder; raises when the state of the path cannot be read.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and every missing parent; false when it could not.
bool ForceDirectories(const std::string& path);
TextBuffer ReadFileText(const std::string& path);
void WriteFileReplacing(const std::string& path, std::string_view content);

}  // namespace rtl
