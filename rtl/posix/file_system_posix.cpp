// POSIX backend of the file-system helpers: lets the engine build and be
// tested natively.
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

std::string SystemErrorText(int error) { return std::strerror(error); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ForceDirectories(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || DirectoryExists(folder)) return true;
    const size_t slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0 && !ForceDirectories(folder.substr(0, slash))) return false;
    return ::mkdir(folder.c_str(), 0777) == 0 || DirectoryExists(folder);
}

std::string GetCurrentDir() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string ExpandFileName(const std::string& path) {
    std::string full = (!path.empty() && path[0] == '/') ? path : GetCurrentDir() + "/" + path;
    std::vector<std::string> steps;
    size_t begin = 0;
    while (begin <= full.size()) {
        size_t end = full.find('/', begin);
        if (end == std::string::npos) end = full.size();
        const std::string step = full.substr(begin, end - begin);
        if (step == "..") {
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        begin = end + 1;
    }
    std::string result;
    for (const auto& step : steps) result += "/" + step;
    if (result.empty() || (!path.empty() && path.back() == '/')) result += "/";
    return result;
}

std::string ExpandUNCFileName(const std::string& path) { return ExpandFileName(path); }

TextBuffer ReadFileText(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        throw EFOpenError(Format("Cannot open file \"%s\". %s", path.c_str(), SystemErrorText(errno).c_str()), path);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && S_ISDIR(info.st_mode)) {
        throw EFOpenError(Format("Cannot open file \"%s\". %s", path.c_str(), SystemErrorText(EISDIR).c_str()), path);
    }
    // One byte more than the file's size: reading it tells that the end was
    // reached without moving the text to a larger buffer.
    TextBuffer content(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 1 << 12);
    for (;;) {
        content.Reserve(1);
        const ssize_t got = ::read(file.get(), content.End(), content.Room());
        if (got < 0) {
            if (errno == EINTR) continue;
            throw EFOpenError(Format("Cannot read file \"%s\". %s", path.c_str(), SystemErrorText(errno).c_str()), path);
        }
        if (got == 0) break;
        content.Grow(static_cast<size_t>(got));
    }
    return content;
}

void WriteFileReplacing(const std::string& path, std::string_view content) {
    const auto fail = [&path](int error) {
        throw EFCreateError(Format("Cannot create file \"%s\". %s", path.c_str(), SystemErrorText(error).c_str()), path);
    };
    std::string temporary = FolderOf(path) + "." + path.substr(FolderOf(path).size()) + ".XXXXXX";
    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) fail(errno);
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(file.get(), data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::unlink(temporary.c_str());
            fail(error);
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // Keep the permissions of the file being replaced; a new file gets the
    // usual ones rather than mkstemp's private mode.
    struct stat old {};
    ::fchmod(file.get(), ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    if (::fsync(file.get()) != 0 || ::close(file.release()) != 0 ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail(error);
    }
}

bool CopyFileOverwriting(const std::string& from, const std::string& to) {
    try {
        WriteFileReplacing(to, std::string(ReadFileText(from).View()));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool DeleteFileIfExists(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace rtl
