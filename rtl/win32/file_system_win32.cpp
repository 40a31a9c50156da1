// Windows backend of the file system. Paths are ANSI, as the table's file
// names are bytes of the system code page.
#include <windows.h>
#include <winnetwk.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "rtl/exception.h"
#include "rtl/file_system.h"
#include "rtl/format.h"

namespace rtl {

namespace {

// Carries out the FileSystem calls through the ANSI functions of Windows and raises EFOpenError or
// EFCreateError with the system's message when they fail. Replacing a file runs from
// CreateTemporaryBeside through Append, Flush and Close to MoveOver; the temporary file is open to
// nobody else, so it has to be closed before it is moved. Links are followed by opening them:
// FollowedLink holds the handle through which Probe and ResolveLinks learn about the real file.
// The path functions at the end complete a path from the current folder and put a network share in
// place of its drive letter.
std::string SystemErrorText(DWORD error) {
    char* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
    // pointer; LocalFree gives it back. IGNORE_INSERTS leaves marks such as %1 alone, as no
    // arguments are passed for them.
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    // An error without a system message still gives a text, with its number.
    std::string text = length ? std::string(buffer, length) : Format("System error code %lu", error);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// Takes the error as a value read right after the failed call, since the calls that build the
// message can change GetLastError.
[[noreturn]] void RaiseOpenError(const char* what, const std::string& path, DWORD error) {
    const std::string text = SystemErrorText(error);
    throw EFOpenError(Format("%s \"%s\". %s", what, path.c_str(), text.c_str()), path, text);
}

[[noreturn]] void RaiseCreateError(const char* what, const std::string& path, DWORD error) {
    const std::string text = SystemErrorText(error);
    throw EFCreateError(Format("%s \"%s\". %s", what, path.c_str(), text.c_str()), path, text);
}

// Only these say that nothing is there (ERROR_DIRECTORY: a step of the path
// is a file); any other failure leaves the state unknown.
bool MeansAbsent(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY;
}

// ReadFile and WriteFile take at most a DWORD's worth at a time.
DWORD PartOf(size_t size) { return size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size); }

// Opened for overlapped reads, so that reads at several offsets of one file
// run at once (a synchronous handle takes its reads one at a time); Read
// keeps its own place.
class Win32ReadableFile final : public ReadableFile {
public:
    Win32ReadableFile(HANDLE handle, std::string path, uint64_t size)
        : handle_(handle), path_(std::move(path)), size_(size) {}
    ~Win32ReadableFile() override { CloseHandle(handle_); }
    Win32ReadableFile(const Win32ReadableFile&) = delete;
    Win32ReadableFile& operator=(const Win32ReadableFile&) = delete;

    uint64_t Size() const override { return size_; }

    size_t Read(char* into, size_t room) override {
        const size_t got = ReadAt(position_, into, room);
        position_ += got;
        return got;
    }

    bool ReadsAtOffsets() const override { return true; }
    size_t ReadAt(uint64_t offset, char* into, size_t room) override {
        // An event of each read's own: reads on other threads complete
        // apart from it.
        const HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        if (!done) RaiseOpenError("Cannot read file", path_, GetLastError());
        OVERLAPPED overlapped{};
        overlapped.Offset = static_cast<DWORD>(offset);
        overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
        overlapped.hEvent = done;
        DWORD got = 0;
        DWORD error = ERROR_SUCCESS;
        if (!ReadFile(handle_, into, PartOf(room), &got, &overlapped)) {
            error = GetLastError();
            if (error == ERROR_IO_PENDING) {
                error = GetOverlappedResult(handle_, &overlapped, &got, TRUE) ? ERROR_SUCCESS : GetLastError();
            }
        }
        CloseHandle(done);
        // At or past the end an overlapped read fails with this, where a
        // synchronous one gives 0 bytes.
        if (error == ERROR_HANDLE_EOF) return 0;
        if (error != ERROR_SUCCESS) RaiseOpenError("Cannot read file", path_, error);
        return got;
    }

private:
    HANDLE handle_;
    std::string path_;
    uint64_t size_;
    uint64_t position_ = 0;
};

// Gathers small pieces into writes of up to 64 KB. INVALID_HANDLE_VALUE marks the file as closed;
// Append and Flush then raise, while Close does nothing.
class Win32WritableFile final : public WritableFile {
public:
    Win32WritableFile(HANDLE handle, std::string path)
        : handle_(handle), path_(std::move(path)), buffer_(std::make_unique<char[]>(kBufferSize)) {}
    // Closes the handle without writing what is still in the buffer; Close must run first for
    // those bytes to be kept.
    ~Win32WritableFile() override {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    Win32WritableFile(const Win32WritableFile&) = delete;
    Win32WritableFile& operator=(const Win32WritableFile&) = delete;

    const std::string& Path() const override { return path_; }

    void Append(std::string_view bytes) override {
        CheckOpen();
        // used_ stays within kBufferSize, so the free room cannot wrap below zero. A piece that
        // just fills the buffer is still only copied; it goes out with the next call that writes.
        if (bytes.size() <= kBufferSize - used_) {
            std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
            return;
        }
        WriteBuffered();
        // The buffer was written just before, so the order of bytes holds when a large piece
        // bypasses it.
        if (bytes.size() >= kBufferSize) {
            WriteAll(bytes.data(), bytes.size());
        } else {
            std::memcpy(buffer_.get(), bytes.data(), bytes.size());
            used_ = bytes.size();
        }
    }

    void Flush() override {
        CheckOpen();
        WriteBuffered();
        // WriteFile may leave the bytes in the system's cache; this call waits until they are on
        // the disk.
        if (!FlushFileBuffers(handle_)) RaiseCreateError("Cannot write file", path_, GetLastError());
    }

    // A failed last write still closes the handle before the error is passed on, so the file does
    // not stay locked.
    void Close() override {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        const HANDLE handle = handle_;
        try {
            WriteBuffered();
        } catch (...) {
            handle_ = INVALID_HANDLE_VALUE;
            CloseHandle(handle);
            throw;
        }
        // Marked as closed first: if CloseHandle fails and the error is raised, the destructor
        // must not close the handle a second time.
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) RaiseCreateError("Cannot write file", path_, GetLastError());
    }

private:
    static constexpr size_t kBufferSize = size_t{1} << 16;

    void CheckOpen() const {
        if (handle_ == INVALID_HANDLE_VALUE) RaiseCreateError("Cannot write file", path_, ERROR_INVALID_HANDLE);
    }

    void WriteBuffered() {
        const size_t used = used_;
        // Set to 0 before the write, so that after a failure a later Close does not send the same
        // bytes again behind those already written.
        used_ = 0;
        WriteAll(buffer_.get(), used);
    }

    void WriteAll(const char* data, size_t size) {
        while (size > 0) {
            DWORD written = 0;
            if (!WriteFile(handle_, data, PartOf(size), &written, nullptr)) {
                RaiseCreateError("Cannot write file", path_, GetLastError());
            }
            // Moves on by what was really written: PartOf caps one call at 1 GB, so 2.5 GB take at
            // least three rounds.
            data += written;
            size -= written;
        }
    }

    HANDLE handle_;
    std::string path_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

// A handle on what a link leads to, for asking about the real file.
class FollowedLink {
public:
    // Access 0 asks for attributes only, which works even while others have the file open.
    // BACKUP_SEMANTICS is needed to open a folder. Without OPEN_REPARSE_POINT the system goes
    // through the link to its target.
    explicit FollowedLink(const std::string& path)
        : handle_(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)),
          error_(handle_ == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS) {}
    ~FollowedLink() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    FollowedLink(const FollowedLink&) = delete;
    FollowedLink& operator=(const FollowedLink&) = delete;

    HANDLE Handle() const { return handle_; }
    DWORD Error() const { return error_; }

private:
    // Must stay declared before error_: members are set in this order, and error_ looks at handle_
    // and reads GetLastError right after the open.
    HANDLE handle_;
    DWORD error_;
};

class Win32FileSystem final : public FileSystem {
public:
    PathKind Probe(const std::string& path) override {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            if (MeansAbsent(error)) return PathKind::Absent;
            RaiseOpenError("Cannot access", path, error);
        }
        if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
        }
        // The attributes are the link's own: ask what it leads to.
        const FollowedLink link(path);
        // A link whose target is gone counts as absent, although the link itself exists.
        if (link.Handle() == INVALID_HANDLE_VALUE) {
            if (MeansAbsent(link.Error())) return PathKind::Absent;
            RaiseOpenError("Cannot access", path, link.Error());
        }
        BY_HANDLE_FILE_INFORMATION information{};
        if (!GetFileInformationByHandle(link.Handle(), &information)) {
            RaiseOpenError("Cannot access", path, GetLastError());
        }
        return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
    }

    void CreateFolder(const std::string& path) override {
        // Makes one level only; an existing entry or a missing parent raises.
        if (!CreateDirectoryA(path.c_str(), nullptr)) RaiseCreateError("Cannot create folder", path, GetLastError());
    }

    std::unique_ptr<ReadableFile> OpenForReading(const std::string& path) override {
        const HANDLE handle =
            CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OVERLAPPED, nullptr);
        if (handle == INVALID_HANDLE_VALUE) RaiseOpenError("Cannot open file", path, GetLastError());
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle, &size)) size.QuadPart = 0;
        return std::make_unique<Win32ReadableFile>(handle, path, static_cast<uint64_t>(size.QuadPart));
    }

    std::unique_ptr<WritableFile> CreateTemporaryBeside(const std::string& path) override {
        // Shared by all threads; being atomic, it gives each attempt its own number.
        static std::atomic<unsigned> made{0};
        // Starts as a name clash so that the loop runs at least once. Any other error, such as a
        // refused access, ends it at once.
        DWORD error = ERROR_FILE_EXISTS;
        // A name of this process's own; one left by a crashed process of the
        // same id is passed over.
        for (int attempt = 0; attempt < 100 && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
             ++attempt) {
            // In process 1234 the first file beside "list.txt" is "list.txt.1234-1.tmp".
            const std::string name = path + Format(".%lu-%u.tmp", GetCurrentProcessId(), ++made);
            // CREATE_NEW fails when the name exists, so no existing file is ever overwritten.
            const HANDLE handle =
                CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle != INVALID_HANDLE_VALUE) return std::make_unique<Win32WritableFile>(handle, name);
            error = GetLastError();
        }
        RaiseCreateError("Cannot create a temporary file beside", path, error);
    }

    void CheckWritable(const std::string& path) override {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            if (MeansAbsent(error)) return;
            RaiseCreateError("Cannot write file", path, error);
        }
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) RaiseCreateError("Cannot write file", path, ERROR_ACCESS_DENIED);
        if (attributes & FILE_ATTRIBUTE_READONLY) RaiseCreateError("Cannot write file", path, ERROR_ACCESS_DENIED);
    }

    void MoveOver(const std::string& source, const std::string& target) override {
        // Without permission to copy, the move fails across volumes instead of becoming a slow
        // copy that could stop halfway.
        if (!MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            RaiseCreateError("Cannot replace file", target, GetLastError());
        }
    }

    // The write-through move has already put the new entry on the disk.
    void SyncFolder(const std::string&) override {}

    void Remove(const std::string& path) override {
        if (!DeleteFileA(path.c_str())) RaiseCreateError("Cannot delete file", path, GetLastError());
    }

    std::string ResolveLinks(const std::string& path) override {
        // A missing file or one that is no link keeps its path as given; only a reparse point is
        // looked up further.
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            if (MeansAbsent(error)) return path;
            RaiseOpenError("Cannot access", path, error);
        }
        if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
        // The system follows the whole chain; a link whose target is missing
        // cannot be followed and is reported rather than replaced.
        const FollowedLink link(path);
        if (link.Handle() == INVALID_HANDLE_VALUE) RaiseOpenError("Cannot access", path, link.Error());
        std::vector<char> buffer(MAX_PATH);
        DWORD length = 0;
        for (;;) {
            length = GetFinalPathNameByHandleA(link.Handle(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                               FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            if (length == 0) RaiseOpenError("Cannot access", path, GetLastError());
            // On success length leaves out the closing zero and is below the buffer's size;
            // otherwise it is the size needed, and the call is repeated.
            if (length < buffer.size()) break;
            buffer.resize(length + 1);
        }
        const std::string final(buffer.data(), length);
        // The longer prefix is tested first, as the shorter one fits it too.
        // "\\?\UNC\server\share\a.txt" loses 8 characters and gives "\\server\share\a.txt";
        // "\\?\C:\a.txt" loses 4.
        if (final.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + final.substr(8);
        if (final.rfind("\\\\?\\", 0) == 0) return final.substr(4);
        return final;
    }
};

}  // namespace

FileSystem& DefaultFileSystem() {
    static Win32FileSystem fileSystem;
    return fileSystem;
}

std::string GetCurrentDir() {
    std::vector<char> buffer(MAX_PATH);
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    // When the buffer is too small, the result is the size needed, closing zero included; a result
    // below the buffer's size is the length of the text.
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    return std::string(buffer.data(), length);
}

std::string ExpandFileName(const std::string& path) {
    // GetFullPathNameA fails on an empty path, so the current folder is given directly.
    if (path.empty()) return GetCurrentDir();
    std::vector<char> buffer(MAX_PATH);
    DWORD length = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    }
    // Nothing is raised: when the system cannot expand the path, it comes back as given. Whether
    // the file exists is not checked.
    return length ? std::string(buffer.data(), length) : path;
}

// With Z: connected to "\\server\share", "Z:\data\a.txt" becomes "\\server\share\data\a.txt". A
// local drive has no connection, the query fails and the full path stays as it is.
std::string ExpandUNCFileName(const std::string& path) {
    std::string full = ExpandFileName(path);
    if (full.size() >= 2 && full[1] == ':') {
        const char drive[3] = {full[0], ':', '\0'};
        char remote[MAX_PATH * 2];
        DWORD size = sizeof remote;
        if (WNetGetConnectionA(drive, remote, &size) == NO_ERROR) {
            std::string share = remote;
            std::string rest = full.substr(2);
            // Keeps the joint to one backslash when the share ends with one and the rest begins
            // with one.
            if (!share.empty() && share.back() == '\\' && !rest.empty() && rest[0] == '\\') share.pop_back();
            full = share + rest;
        }
    }
    return full;
}

}  // namespace rtl
