// Appending without following links. The name is opened as it is
// (FILE_FLAG_OPEN_REPARSE_POINT), and what the handle reaches is checked
// before anything is written: a plain file with one name, found at the
// path asked for. Systems that follow links below the file API (Wine
// follows a Unix symbolic link) are caught by the last: the handle's path
// is then the link's target. A file that is not there is made with
// CREATE_NEW, which fails on anything at the name, a link to nowhere
// included, so that no file is ever made through a link.
#include <windows.h>

#include "rtl/win32/wide_text_win32.h"
#include "sys/append_file.h"

namespace sys {

namespace {

constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring Wide(const std::string& utf8) { return rtl::WideFromCodePage(CP_UTF8, utf8); }

HANDLE OpenName(const std::wstring& path, DWORD disposition) {
    return CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE, kShare, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// The path in its long form, without the "\\?\" the system may put in front.
std::wstring Comparable(std::wstring path) {
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        path = L"\\\\" + path.substr(8);
    } else if (path.rfind(L"\\\\?\\", 0) == 0) {
        path = path.substr(4);
    }
    return path;
}

std::wstring LongForm(const std::wstring& path) {
    const DWORD length = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetLongPathNameW(path.c_str(), full.data(), length);
    if (written == 0 || written >= length) return path;
    full.resize(written);
    return full;
}

// True when the handle reaches a file at another place than the path: the
// name was a link that the system followed.
bool LeadsElsewhere(HANDLE file, const std::wstring& path) {
    wchar_t small[MAX_PATH];
    DWORD length = GetFinalPathNameByHandleW(file, small, MAX_PATH, FILE_NAME_NORMALIZED);
    std::wstring reached;
    if (length == 0) return false;  // the system cannot tell; the other checks stand
    if (length < MAX_PATH) {
        reached.assign(small, length);
    } else {
        reached.resize(length);
        length = GetFinalPathNameByHandleW(file, reached.data(), length, FILE_NAME_NORMALIZED);
        if (length == 0 || length >= reached.size()) return false;
        reached.resize(length);
    }
    const std::wstring asked = Comparable(LongForm(path));
    reached = Comparable(reached);
    return CompareStringOrdinal(asked.c_str(), static_cast<int>(asked.size()), reached.c_str(),
                                static_cast<int>(reached.size()), TRUE) != CSTR_EQUAL;
}

}  // namespace

std::optional<std::string> TemporaryFolder() {
    using TempPath = DWORD(WINAPI*)(DWORD, LPWSTR);
    auto tempPath = reinterpret_cast<TempPath>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTempPath2W")));
    if (!tempPath) tempPath = GetTempPathW;
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = tempPath(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return std::nullopt;
    return rtl::Utf8FromWide(std::wstring_view(folder, length));
}

AppendFile AppendFile::Open(const std::string& path) {
    const std::wstring name = Wide(path);
    HANDLE file = OpenName(name, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) file = OpenName(name, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // CREATE_NEW finds something at the name that OPEN_EXISTING did
        // not: a link to nowhere.
        return AppendFile(0, error == ERROR_FILE_EXISTS ? AppendRefusal::Link : AppendRefusal::Failed, error, 0);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    AppendRefusal refusal = AppendRefusal::None;
    DWORD error = 0;
    if (!GetFileInformationByHandle(file, &info)) {
        refusal = AppendRefusal::Failed;
        error = GetLastError();
    } else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        refusal = AppendRefusal::Link;
    } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY || GetFileType(file) != FILE_TYPE_DISK) {
        refusal = AppendRefusal::NotAFile;
    } else if (info.nNumberOfLinks != 1) {
        refusal = AppendRefusal::SeveralLinks;
    } else if (LeadsElsewhere(file, name)) {
        refusal = AppendRefusal::Link;
    }
    if (refusal != AppendRefusal::None) {
        CloseHandle(file);
        return AppendFile(0, refusal, error, 0);
    }
    const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return AppendFile(reinterpret_cast<std::uintptr_t>(file), AppendRefusal::None, 0, size);
}

bool AppendFile::Append(std::string_view bytes) {
    if (!handle_) return false;
    DWORD written = 0;
    // Opened with FILE_APPEND_DATA alone: every write lands at the end.
    return WriteFile(reinterpret_cast<HANDLE>(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

void AppendFile::Close() {
    if (handle_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = 0;
}

std::optional<std::uint32_t> RenameReplacing(const std::string& from, const std::string& to) {
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return std::nullopt;
    return GetLastError();
}

}  // namespace sys
