// Windows backend of the file-system helpers. Paths are ANSI, as the table's
// file names are bytes of the system code page.
#include <windows.h>
#include <winnetwk.h>

#include <vector>

#include "rtl/exception.h"
#include "rtl/file_system.h"
#include "rtl/format.h"

namespace rtl {

namespace {

std::string SystemErrorText(DWORD error) {
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length ? std::string(buffer, length) : Format("System error code %lu", error);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Close() {
        if (!valid()) return true;
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

}  // namespace

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ForceDirectories(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    if (folder.empty() || DirectoryExists(folder)) return true;
    const size_t delimiter = folder.find_last_of("\\/");
    if (delimiter != std::string::npos && delimiter > 0) {
        const std::string parent = folder.substr(0, delimiter);
        // A bare drive ("C:") or a UNC root needs no creating.
        if (parent.size() > 2 && !ForceDirectories(parent)) return false;
    }
    return CreateDirectoryA(folder.c_str(), nullptr) != 0 || DirectoryExists(folder);
}

std::string GetCurrentDir() {
    std::vector<char> buffer(MAX_PATH);
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    return std::string(buffer.data(), length);
}

std::string ExpandFileName(const std::string& path) {
    if (path.empty()) return GetCurrentDir();
    std::vector<char> buffer(MAX_PATH);
    DWORD length = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    }
    return length ? std::string(buffer.data(), length) : path;
}

std::string ExpandUNCFileName(const std::string& path) {
    std::string full = ExpandFileName(path);
    if (full.size() >= 2 && full[1] == ':') {
        const char drive[3] = {full[0], ':', '\0'};
        char remote[MAX_PATH * 2];
        DWORD size = sizeof remote;
        if (WNetGetConnectionA(drive, remote, &size) == NO_ERROR) {
            std::string share = remote;
            std::string rest = full.substr(2);
            if (!share.empty() && share.back() == '\\' && !rest.empty() && rest[0] == '\\') share.pop_back();
            full = share + rest;
        }
    }
    return full;
}

TextBuffer ReadFileText(const std::string& path) {
    Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        throw EFOpenError(Format("Cannot open file \"%s\". %s", path.c_str(), SystemErrorText(error).c_str()), path);
    }
    // One byte more than the file's size: reading it tells that the end was
    // reached without moving the text to a larger buffer.
    LARGE_INTEGER size{};
    const bool sized = GetFileSizeEx(file.get(), &size) && size.QuadPart > 0;
    TextBuffer content(sized ? static_cast<size_t>(size.QuadPart) + 1 : 1 << 12);
    for (;;) {
        content.Reserve(1);
        DWORD got = 0;
        const size_t room = content.Room();
        if (!ReadFile(file.get(), content.End(), room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room), &got,
                      nullptr)) {
            const DWORD error = GetLastError();
            throw EFOpenError(Format("Cannot read file \"%s\". %s", path.c_str(), SystemErrorText(error).c_str()),
                              path);
        }
        if (got == 0) break;
        content.Grow(got);
    }
    return content;
}

void WriteFileReplacing(const std::string& path, std::string_view content) {
    const auto fail = [&path](DWORD error) {
        throw EFCreateError(Format("Cannot create file \"%s\". %s", path.c_str(), SystemErrorText(error).c_str()),
                            path);
    };
    const std::string temporary = path + Format(".%lu.tmp", GetCurrentProcessId());
    {
        Handle file(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
        if (!file.valid()) fail(GetLastError());
        const char* data = content.data();
        size_t left = content.size();
        while (left > 0) {
            const DWORD part = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
            DWORD written = 0;
            if (!WriteFile(file.get(), data, part, &written, nullptr)) {
                const DWORD error = GetLastError();
                file.Close();
                DeleteFileA(temporary.c_str());
                fail(error);
            }
            data += written;
            left -= written;
        }
        if (!FlushFileBuffers(file.get()) || !file.Close()) {
            const DWORD error = GetLastError();
            DeleteFileA(temporary.c_str());
            fail(error);
        }
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileA(temporary.c_str());
        fail(error);
    }
}

bool CopyFileOverwriting(const std::string& from, const std::string& to) {
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

bool DeleteFileIfExists(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

}  // namespace rtl
