#pragma once
// The file system as the engine sees it: a few small primitives behind one
// interface, so that every file access can be counted and made to fail in
// tests. The real backend (Windows or POSIX, chosen by the build) is the
// default; the whole-file operations built on the primitives are in
// rtl/file_operations.h.
//
// Every primitive raises an error of the EFileError family on failure: the
// message names the file, SystemText() carries the system's text of the cause.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rtl {

#ifdef _WIN32
inline constexpr char kPathDelim = '\\';
#else
inline constexpr char kPathDelim = '/';
#endif

// What a path leads to.
enum class PathKind { Absent, File, Folder };

// A file opened for reading; others may read it meanwhile but not write it.
// Closed when destroyed.
class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    // The size the file had when it was opened.
    virtual uint64_t Size() const = 0;
    // Reads up to room bytes; 0 at the end of the file. Raises EFOpenError.
    virtual size_t Read(char* into, size_t room) = 0;
    // Whether ReadAt reads; a file that does not is read with Read alone.
    virtual bool ReadsAtOffsets() const { return false; }
    // Reads up to room bytes from offset on, wherever Read stands, and
    // leaves Read where it stood; 0 at or past the end of the file. Several
    // threads may read at once, each its own range. Raises EFOpenError; on
    // a file that does not read at offsets, std::logic_error.
    virtual size_t ReadAt(uint64_t offset, char* into, size_t room);
};

// A new file being written. Appends are buffered, so many small ones are
// cheap. A file destroyed before Close is closed and loses what it buffered:
// it is being given up.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual const std::string& Path() const = 0;
    // The primitives below raise EFCreateError naming the file.
    virtual void Append(std::string_view bytes) = 0;
    // Writes what is buffered and forces the file's content to the disk.
    virtual void Flush() = 0;
    // Writes what is buffered and closes the file. The file is closed even
    // when this fails; a second call does nothing.
    virtual void Close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Absent only when nothing is there; a state that cannot be read (no
    // access, an I/O error, a loop of links) raises EFOpenError. Links are
    // followed.
    virtual PathKind Probe(const std::string& path) = 0;
    // Creates one folder; its parent must exist. Raises EFCreateError.
    virtual void CreateFolder(const std::string& path) = 0;
    // Raises EFOpenError.
    virtual std::unique_ptr<ReadableFile> OpenForReading(const std::string& path) = 0;
    // A new empty file with a name of its own in the folder of path, meant to
    // take path's place: it gets the permissions of the file at path (on
    // POSIX its mode, and its owner and group where the process may give
    // them), or the usual ones when there is none. Raises EFCreateError.
    virtual std::unique_ptr<WritableFile> CreateTemporaryBeside(const std::string& path) = 0;
    // Puts the closed file at source in the place of target in one step,
    // replacing what was there. Raises EFCreateError naming target.
    virtual void MoveOver(const std::string& source, const std::string& target) = 0;
    // Raises EFCreateError naming the file when a file at path exists and is
    // not to be written: on POSIX one the process has no write permission
    // for, or one with no write permission for anybody (0444: marked
    // read-only, which even a process that could write it respects); on
    // Windows one with the read-only attribute. Nothing when no file is
    // there. A file system that keeps no permissions lets every file be
    // written, which is what this default does.
    virtual void CheckWritable(const std::string& path);
    // Forces the folder's entries (a new name, a rename) to the disk, where
    // the system needs to be told. Raises EFCreateError.
    virtual void SyncFolder(const std::string& folder) = 0;
    // Deletes a file. Raises EFCreateError.
    virtual void Remove(const std::string& path) = 0;
    // The path of the entry that path really reaches through symbolic links:
    // path itself when it is no link; for a link whose target is missing,
    // where that target would be. Raises EFOpenError.
    virtual std::string ResolveLinks(const std::string& path) = 0;
};

// The real file system of the platform.
FileSystem& DefaultFileSystem();

// --- path arithmetic: touches no file

std::string GetCurrentDir();
// The full path: completed against the working directory, "." and ".." steps
// resolved.
std::string ExpandFileName(const std::string& path);
// ExpandFileName, then a drive mapped to a network share is replaced by the
// share's UNC name (Windows only; elsewhere the same as ExpandFileName).
std::string ExpandUNCFileName(const std::string& path);
// The folder part of a path, up to and including its last delimiter; empty
// when it has none.
std::string ExtractFilePath(const std::string& path);

}  // namespace rtl
