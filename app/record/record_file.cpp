// The record file's place, its bound and its opening.
#include "app/record/record_file.h"

#include "app/list_file_path.h"
#include "rtl/ansi_text.h"
#include "rtl/module_path.h"

namespace app {

namespace {

std::string RefusalText(const sys::AppendFile& file) {
    switch (file.Refusal()) {
        case sys::AppendRefusal::None: break;
        case sys::AppendRefusal::Link: return "a link is at its name, which is never followed";
        case sys::AppendRefusal::SeveralLinks:
            return "the file at its name has more than one name (a hard link), which is never written";
        case sys::AppendRefusal::NotAFile: return "something other than a file is at its name";
        case sys::AppendRefusal::Failed: break;
    }
    return "it cannot be opened (system code " + std::to_string(file.SystemCode()) + ")";
}

}  // namespace

std::optional<std::string> RecordFilePathOf(const std::string& programPath) {
    const std::optional<std::string> folder = sys::TemporaryFolder();
    if (!folder) return std::nullopt;
    const std::string name = programPath.substr(rtl::AnsiFileNameStart(programPath));
    return *folder + rtl::Utf8FromAnsi(PathWithExtension(name, ".log"));
}

std::optional<std::string> CloserRecordFilePath(const std::string& programPath) {
    return RecordFilePathOf(programPath.substr(0, rtl::AnsiFileNameStart(programPath)) + kCloserFileName);
}

std::string OlderRecordFilePath(const std::string& path) { return path + ".1"; }

OpenedRecordFile OpenRecordFile() {
    OpenedRecordFile opened;
    const std::optional<std::string> path = RecordFilePathOf(rtl::ModuleFileName());
    if (!path) {
        opened.problem = "the system gives no folder for temporary files";
        return opened;
    }
    opened.path = *path;
    opened.file = sys::AppendFile::Open(opened.path);
    if (opened.file.IsOpen() && opened.file.SizeAtOpen() > kRecordFileLimit) {
        // Another run may append to the full file meanwhile; its lines go
        // with the file into the older record.
        opened.file.Close();
        const std::string older = OlderRecordFilePath(opened.path);
        if (const std::optional<std::uint32_t> error = sys::RenameReplacing(opened.path, older)) {
            // A record kept past the bound is worth more than the bound.
            opened.note = "past " + std::to_string(kRecordFileLimit / 1024) + " KiB, and it cannot become " + older +
                          " (system code " + std::to_string(*error) + "): appended all the same";
        }
        opened.file = sys::AppendFile::Open(opened.path);
    }
    if (!opened.file.IsOpen()) opened.problem = RefusalText(opened.file);
    return opened;
}

}  // namespace app
