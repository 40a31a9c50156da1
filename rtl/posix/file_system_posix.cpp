// POSIX backend of the file system: lets the engine build and be tested
// natively.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "rtl/exception.h"
#include "rtl/file_system.h"
#include "rtl/format.h"

namespace rtl {

namespace {

// Carries out the FileSystem calls through POSIX system calls and turns the failures it reports
// into EFOpenError or EFCreateError, with the path and the system's own text. A file can be
// replaced in steps: CreateTemporaryBeside makes a new file in the same folder, Append gathers
// bytes in its buffer, Flush and Close pass them to the system, MoveOver renames the result onto
// the target and SyncFolder makes the new entry lasting. ResolveLinks finds the real file behind a
// link, so that the rename need not replace the link itself. The path functions at the end work on
// text and the current folder only.
[[noreturn]] void RaiseOpenError(const char* what, const std::string& path, int error) {
    const std::string text = std::strerror(error);
    throw EFOpenError(Format("%s \"%s\". %s", what, path.c_str(), text.c_str()), path, text);
}

// Takes the error as a value, so a caller can save errno first and still clean up: SyncFolder
// closes its descriptor before raising, and that close could change errno.
[[noreturn]] void RaiseCreateError(const char* what, const std::string& path, int error) {
    const std::string text = std::strerror(error);
    throw EFCreateError(Format("%s \"%s\". %s", what, path.c_str(), text.c_str()), path, text);
}

// Only these say that nothing is there; any other failure leaves the state
// unknown.
bool MeansAbsent(int error) { return error == ENOENT || error == ENOTDIR; }

class PosixReadableFile final : public ReadableFile {
public:
    PosixReadableFile(int fd, std::string path, uint64_t size) : fd_(fd), path_(std::move(path)), size_(size) {}
    ~PosixReadableFile() override { ::close(fd_); }
    PosixReadableFile(const PosixReadableFile&) = delete;
    PosixReadableFile& operator=(const PosixReadableFile&) = delete;

    uint64_t Size() const override { return size_; }

    // May return fewer bytes than room, and returns 0 at the end of the file, so a caller reads on
    // until it gets 0.
    size_t Read(char* into, size_t room) override {
        for (;;) {
            const ssize_t got = ::read(fd_, into, room);
            if (got >= 0) return static_cast<size_t>(got);
            // EINTR means a signal came before any byte was read, so trying again loses nothing.
            if (errno != EINTR) RaiseOpenError("Cannot read file", path_, errno);
        }
    }

    bool ReadsAtOffsets() const override { return true; }
    size_t ReadAt(uint64_t offset, char* into, size_t room) override {
        for (;;) {
            const ssize_t got = ::pread(fd_, into, room, static_cast<off_t>(offset));
            if (got >= 0) return static_cast<size_t>(got);
            if (errno != EINTR) RaiseOpenError("Cannot read file", path_, errno);
        }
    }

private:
    int fd_;
    std::string path_;
    uint64_t size_;
};

// Gathers small pieces into 64 KB writes. An fd_ of -1 marks the file as closed; Append and Flush
// then raise, while Close does nothing.
class PosixWritableFile final : public WritableFile {
public:
    PosixWritableFile(int fd, std::string path)
        : fd_(fd), path_(std::move(path)), buffer_(std::make_unique<char[]>(kBufferSize)) {}
    // Bytes still in the buffer are dropped here, not written: only Close or Flush brings them out
    // and can report a failure.
    ~PosixWritableFile() override {
        if (fd_ >= 0) ::close(fd_);
    }
    PosixWritableFile(const PosixWritableFile&) = delete;
    PosixWritableFile& operator=(const PosixWritableFile&) = delete;

    const std::string& Path() const override { return path_; }

    void Append(std::string_view bytes) override {
        CheckOpen();
        // used_ never exceeds kBufferSize, so the subtraction cannot wrap. With 65000 bytes held,
        // 536 are free: a piece of 1000 first sends the 65000 out, then starts the buffer anew.
        if (bytes.size() <= kBufferSize - used_) {
            std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
            return;
        }
        WriteBuffered();
        // The buffer is empty by now, so a large piece can go straight to the file without
        // overtaking earlier bytes.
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
        // write only hands the bytes to the system's cache; fsync waits until they are on the
        // device.
        if (::fsync(fd_) != 0) RaiseCreateError("Cannot write file", path_, errno);
    }

    // Releases the descriptor even when the last write fails, and passes that failure on.
    void Close() override {
        if (fd_ < 0) return;
        const int fd = fd_;
        try {
            WriteBuffered();
        } catch (...) {
            fd_ = -1;
            ::close(fd);
            throw;
        }
        // Cleared before the close, so that after a failed close the destructor does not close the
        // same number again, which may by then belong to another file.
        fd_ = -1;
        if (::close(fd) != 0) RaiseCreateError("Cannot write file", path_, errno);
    }

private:
    static constexpr size_t kBufferSize = size_t{1} << 16;

    void CheckOpen() const {
        if (fd_ < 0) RaiseCreateError("Cannot write file", path_, EBADF);
    }

    void WriteBuffered() {
        const size_t used = used_;
        // Emptied before writing: after a failure part of the bytes may already be in the file,
        // and a later Close must not write them twice.
        used_ = 0;
        WriteAll(buffer_.get(), used);
    }

    void WriteAll(const char* data, size_t size) {
        while (size > 0) {
            const ssize_t written = ::write(fd_, data, size);
            if (written < 0) {
                if (errno == EINTR) continue;
                RaiseCreateError("Cannot write file", path_, errno);
            }
            // write may take only part of the bytes; the loop goes on with the rest.
            data += written;
            size -= static_cast<size_t>(written);
        }
    }

    int fd_;
    std::string path_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

class PosixFileSystem final : public FileSystem {
public:
    PathKind Probe(const std::string& path) override {
        struct stat info {};
        // stat follows links: a link to a folder counts as a folder, and a link whose target is
        // missing as absent.
        if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::File;
        if (MeansAbsent(errno)) return PathKind::Absent;
        RaiseOpenError("Cannot access", path, errno);
    }

    void CreateFolder(const std::string& path) override {
        // Makes one level only. A missing parent or an existing entry of that name raises; the
        // process's umask narrows the mode.
        if (::mkdir(path.c_str(), 0777) != 0) RaiseCreateError("Cannot create folder", path, errno);
    }

    std::unique_ptr<ReadableFile> OpenForReading(const std::string& path) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) RaiseOpenError("Cannot open file", path, errno);
        struct stat info {};
        // Opening a folder read-only succeeds on POSIX, so it is turned away here. The error is
        // kept because the close below may change errno.
        const int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
        if (error != 0) {
            ::close(fd);
            RaiseOpenError("Cannot open file", path, error);
        }
        return std::make_unique<PosixReadableFile>(fd, path, static_cast<uint64_t>(info.st_size));
    }

    std::unique_ptr<WritableFile> CreateTemporaryBeside(const std::string& path) override {
        const std::string folder = ExtractFilePath(path);
        std::string name = folder + "." + path.substr(folder.size()) + ".XXXXXX";
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) RaiseCreateError("Cannot create a temporary file beside", path, errno);
        // The permissions of the file being replaced, or the usual ones
        // rather than mkstemp's private mode. A file system without
        // permissions refuses the change; the content matters more.
        struct stat old {};
        const bool replacing = ::stat(path.c_str(), &old) == 0;
        // The owner and group first: a change of owner clears the set-id
        // bits, which the mode then gives back. Only a privileged process may
        // give the file another owner; the group it may give where it is a
        // member of it. Neither is an error: the file is then the writer's.
        if (replacing && ::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        ::fchmod(fd, replacing ? (old.st_mode & 07777) : 0644);
        return std::make_unique<PosixWritableFile>(fd, name);
    }

    void CheckWritable(const std::string& path) override {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            if (MeansAbsent(errno)) return;
            RaiseCreateError("Cannot write file", path, errno);
        }
        if (S_ISDIR(info.st_mode)) RaiseCreateError("Cannot write file", path, EISDIR);
        if ((info.st_mode & 0222) == 0) RaiseCreateError("Cannot write file", path, EACCES);
        if (::access(path.c_str(), W_OK) != 0) RaiseCreateError("Cannot write file", path, errno);
    }

    void MoveOver(const std::string& source, const std::string& target) override {
        // rename swaps the entry in one step: others see either the old file or the new one. It
        // fails across file systems.
        if (::rename(source.c_str(), target.c_str()) != 0) RaiseCreateError("Cannot replace file", target, errno);
    }

    void SyncFolder(const std::string& folder) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) RaiseCreateError("Cannot sync folder", folder, errno);
        // EINVAL: a file system that cannot sync a folder keeps its entries
        // by other means.
        const int error = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
        ::close(fd);
        if (error != 0) RaiseCreateError("Cannot sync folder", folder, error);
    }

    void Remove(const std::string& path) override {
        if (::unlink(path.c_str()) != 0) RaiseCreateError("Cannot delete file", path, errno);
    }

    std::string ResolveLinks(const std::string& path) override {
        std::string current = path;
        // As many links in a row as the system itself follows.
        for (int hops = 0; hops < 40; ++hops) {
            struct stat info {};
            // lstat looks at the link itself, where stat would follow it. Only the last step of
            // the path is resolved; links among its folders stay as they are.
            if (::lstat(current.c_str(), &info) != 0) {
                if (MeansAbsent(errno)) return current;
                RaiseOpenError("Cannot access", current, errno);
            }
            if (!S_ISLNK(info.st_mode)) return current;
            // readlink does not say when it cut the target short, so a full buffer counts as too
            // small. The extra byte lets a target of the stated size pass at once; some file
            // systems state 0.
            std::vector<char> target(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 256);
            ssize_t length;
            while ((length = ::readlink(current.c_str(), target.data(), target.size())) ==
                   static_cast<ssize_t>(target.size())) {
                target.resize(target.size() * 2);
            }
            if (length < 0) RaiseOpenError("Cannot access", current, errno);
            const std::string link(target.data(), static_cast<size_t>(length));
            // A relative target is relative to the folder of the link.
            current = !link.empty() && link[0] == '/' ? link : ExtractFilePath(current) + link;
        }
        RaiseOpenError("Cannot access", path, ELOOP);
    }
};

}  // namespace

FileSystem& DefaultFileSystem() {
    static PosixFileSystem fileSystem;
    return fileSystem;
}

std::string GetCurrentDir() {
    // Most paths are short; a longer one doubles the buffer until it fits.
    std::vector<char> buffer(256);
    // ERANGE alone means the buffer is too small. Any other failure, such as a deleted current
    // folder, gives an empty string.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Works on the text alone, without looking at the disk or following links. In "/home/u",
// "a/./../b/" collects home, u and a, skips ".", drops a at "..", adds b and gives "/home/u/b/".
std::string ExpandFileName(const std::string& path) {
    std::string full = (!path.empty() && path[0] == '/') ? path : GetCurrentDir() + "/" + path;
    std::vector<std::string> steps;
    size_t begin = 0;
    // At begin == full.size() the step is empty and is skipped; begin then passes the end and the
    // loop stops.
    while (begin <= full.size()) {
        size_t end = full.find('/', begin);
        if (end == std::string::npos) end = full.size();
        const std::string step = full.substr(begin, end - begin);
        if (step == "..") {
            // A ".." at the root stays at the root.
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        begin = end + 1;
    }
    std::string result;
    for (const auto& step : steps) result += "/" + step;
    // Keeps a closing slash that the caller wrote, and gives "/" when no step is left.
    if (result.empty() || (!path.empty() && path.back() == '/')) result += "/";
    return result;
}

std::string ExpandUNCFileName(const std::string& path) { return ExpandFileName(path); }

}  // namespace rtl
