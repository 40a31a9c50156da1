#include "tests/e2e/driver/case_folder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "tests/e2e/support/command_line.h"
#include "tests/e2e/support/file_bytes.h"
#include "tests/e2e/support/wide_text.h"

namespace e2e {

namespace {

void WriteFileOnce(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool complete = file != INVALID_HANDLE_VALUE &&
                          WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                          written == bytes.size();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!complete) throw std::runtime_error("cannot write " + Utf8FromWide(path));
}

// The host system's path of a Windows path, as Wine maps it.
std::wstring HostPath(const std::wstring& path) {
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    auto unix_file_name = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unix_file_name) throw std::runtime_error("not under Wine: no host path for " + Utf8FromWide(path));
    char* host = unix_file_name(path.c_str());
    if (!host) throw std::runtime_error("no host path for " + Utf8FromWide(path));
    std::string result(host);
    HeapFree(GetProcessHeap(), 0, host);
    return WideFromUtf8(result);
}

// Starts a program of the host system, which Wine runs as it is. Wine hands
// back no handles of it (what it leaves in hThread then is no handle of
// ours): the caller waits for what it does.
void RunHostProgram(std::wstring command_line) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        throw std::runtime_error("cannot start the host's " + Utf8FromWide(command_line) + " (error " +
                                 std::to_string(GetLastError()) + ")");
    if (info.hProcess) {
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
}

// Waits up to ten seconds for something to be at the path, or for nothing
// to be; true when it came to that.
bool AwaitAttributes(const std::wstring& path, bool there) {
    for (int waited = 0; waited < 10000; waited += 50) {
        if ((GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) == there) return true;
        Sleep(50);
    }
    return false;
}

}  // namespace

CaseFolder::CaseFolder() {
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    std::wstring full(MAX_PATH, L'\0');
    full.resize(GetFullPathNameW(temp, MAX_PATH, full.data(), nullptr));
    if (!full.empty() && full.back() == L'\\') full.pop_back();
    root_ = full + L"\\appcloser-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    program_folder_ = root_ + L"\\program";
    logs_folder_ = root_ + L"\\logs";
    temp_folder_ = root_ + L"\\temp";
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(program_folder_);
    std::filesystem::create_directories(logs_folder_);
    std::filesystem::create_directories(temp_folder_);
}

CaseFolder::~CaseFolder() {
    // Wine deletes the file that a link leads to, not the link.
    for (const std::wstring& link : links_) {
        try {
            RunHostProgram(L"/bin/rm -f " + QuoteArgument(HostPath(TempFolder()) + L"/" + link));
            AwaitAttributes(TempFile(link), false);
        } catch (const std::exception&) {
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

// Through a handle no child inherits (see FileBytes): a program started by
// another case meanwhile would otherwise hold this file open.

void CaseFolder::WriteProgramFile(const std::wstring& name, const std::string& bytes) const {
    WriteFileOnce(ProgramFile(name), bytes);
}

void CaseFolder::WriteTempFile(const std::wstring& name, const std::string& bytes) const {
    WriteFileOnce(TempFile(name), bytes);
}

void CaseFolder::MakeTempLink(const std::wstring& name, const std::wstring& target) const {
    RunHostProgram(L"/bin/ln -s " + QuoteArgument(target) + L" " + QuoteArgument(HostPath(TempFolder()) + L"/" + name));
    links_.push_back(name);
    if (!AwaitAttributes(TempFile(name), true))
        throw std::runtime_error("the host's ln made no link " + Utf8FromWide(name));
}

std::map<std::string, std::string> CaseFolder::TempFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(temp_folder_))) {
        const std::wstring name = entry.path().filename().wstring();
        files[Utf8FromWide(name)] = FileBytes(TempFile(name)).value_or("(cannot be read)");
    }
    return files;
}

std::optional<std::string> CaseFolder::ReadProgramFile(const std::wstring& name) const {
    return FileBytes(ProgramFile(name));
}

std::vector<std::string> CaseFolder::ProgramFolderListing() const {
    std::vector<std::string> listing;
    const std::filesystem::path base(program_folder_);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base))
        listing.push_back(Utf8FromWide(std::filesystem::relative(entry.path(), base).wstring()));
    // Directory iteration has no fixed order.
    std::sort(listing.begin(), listing.end());
    return listing;
}

}  // namespace e2e
