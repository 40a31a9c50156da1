// The fake system's files for appending: an in-memory folder tree of plain
// files, links and files of several names, which tests plant and read.
#include <map>

#include "sys/append_file.h"
#include "sys/portable/fake_parts.h"
#include "sys/testing/fake_system.h"

namespace sys {

namespace {

// The system codes the real backend leaves for these refusals.
constexpr std::uint32_t kErrorAccessDenied = 5;
constexpr std::uint32_t kErrorFileNotFound = 2;

struct FakeFile {
    testing::FakeEntry entry = testing::FakeEntry::File;
    std::string contents;
};

struct FakeFiles {
    std::map<std::string, FakeFile> files;
    std::optional<std::string> temporaryFolder = std::string("C:\\Users\\tester\\AppData\\Local\\Temp\\");
    std::uint32_t openError = 0;
    bool appendsFail = false;
    std::uintptr_t lastHandle = 0;
    std::map<std::uintptr_t, std::string> openFiles;  // handle -> path
};

FakeFiles& Files() {
    static FakeFiles files;
    return files;
}

}  // namespace

std::optional<std::string> TemporaryFolder() { return Files().temporaryFolder; }

AppendFile AppendFile::Open(const std::string& path) {
    FakeFiles& files = Files();
    if (files.openError != 0) return AppendFile(0, AppendRefusal::Failed, files.openError, 0);
    auto found = files.files.find(path);
    if (found == files.files.end()) found = files.files.emplace(path, FakeFile{}).first;
    switch (found->second.entry) {
        case testing::FakeEntry::File: break;
        case testing::FakeEntry::Link: return AppendFile(0, AppendRefusal::Link, 0, 0);
        case testing::FakeEntry::HardLinkedFile: return AppendFile(0, AppendRefusal::SeveralLinks, 0, 0);
        case testing::FakeEntry::Folder: return AppendFile(0, AppendRefusal::NotAFile, 0, 0);
    }
    const std::uintptr_t handle = ++files.lastHandle;
    files.openFiles[handle] = path;
    return AppendFile(handle, AppendRefusal::None, 0, found->second.contents.size());
}

bool AppendFile::Append(std::string_view bytes) {
    FakeFiles& files = Files();
    const auto open = files.openFiles.find(handle_);
    if (open == files.openFiles.end() || files.appendsFail) return false;
    files.files[open->second].contents.append(bytes);
    return true;
}

void AppendFile::Close() {
    if (handle_) Files().openFiles.erase(handle_);
    handle_ = 0;
}

std::optional<std::uint32_t> RenameReplacing(const std::string& from, const std::string& to) {
    FakeFiles& files = Files();
    const auto source = files.files.find(from);
    if (source == files.files.end()) return kErrorFileNotFound;
    if (files.openError != 0) return kErrorAccessDenied;
    FakeFile moved = std::move(source->second);
    files.files.erase(source);
    files.files[to] = std::move(moved);
    return std::nullopt;
}

void portable::ResetFakeFiles() { Files() = FakeFiles{}; }

namespace testing {

void AddFile(const std::string& path, const std::string& contents, FakeEntry entry) {
    Files().files[path] = FakeFile{entry, contents};
}

std::optional<std::string> FileContents(const std::string& path) {
    const auto found = Files().files.find(path);
    if (found == Files().files.end() || found->second.entry != FakeEntry::File) return std::nullopt;
    return found->second.contents;
}

void SetTemporaryFolder(const std::optional<std::string>& folder) { Files().temporaryFolder = folder; }
void FailFileOpens(std::uint32_t systemCode) { Files().openError = systemCode; }
void FailAppends(bool fail) { Files().appendsFail = fail; }

}  // namespace testing

}  // namespace sys
