/*
 * Gives each object a root folder under the temporary folder, with a program and a logs folder
 * inside, and deletes the whole tree with the object. Failing to create or write throws, so a case
 * does not start on a half-made folder, whereas failing to delete is ignored. The listing is
 * relative and sorted, so it can be compared between cases.
 */
#include "tests/e2e/driver/case_folder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "tests/e2e/support/file_bytes.h"
#include "tests/e2e/support/wide_text.h"

namespace e2e {

CaseFolder::CaseFolder() {
    // Atomic, so that objects made on several threads at once still get different numbers; the
    // first gets 1.
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    std::wstring full(MAX_PATH, L'\0');
    // The call returns the length without the final null, which cuts the buffer down to the path.
    full.resize(GetFullPathNameW(temp, MAX_PATH, full.data(), nullptr));
    if (!full.empty() && full.back() == L'\\') full.pop_back();
    root_ = full + L"\\appcloser-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    program_folder_ = root_ + L"\\program";
    logs_folder_ = root_ + L"\\logs";
    // Process ids come round again, so an earlier run may have left a folder of this name.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(program_folder_);
    std::filesystem::create_directories(logs_folder_);
}

CaseFolder::~CaseFolder() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

// Through a handle no child inherits (see FileBytes): a program started by
// another case meanwhile would otherwise hold this file open.
void CaseFolder::WriteProgramFile(const std::wstring& name, const std::string& bytes) const {
    HANDLE file = CreateFileW(ProgramFile(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool complete = file != INVALID_HANDLE_VALUE &&
                          WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                          written == bytes.size();
    // Closed before the throw, or the handle would leak and keep the file locked.
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!complete) throw std::runtime_error("cannot write " + Utf8FromWide(name));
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
