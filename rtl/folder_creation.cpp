// Creating a folder with its missing parents, one folder at a time.
#include "rtl/exception.h"
#include "rtl/file_operations.h"

namespace rtl {

namespace {

#ifdef _WIN32
constexpr const char* kDelimiters = "\\/";
// "C:\" and "\\" keep their delimiter: without it they name something else.
constexpr size_t kShortestRoot = 3;
#else
constexpr const char* kDelimiters = "/";
constexpr size_t kShortestRoot = 1;
#endif

bool IsRoot(const std::string& folder) {
#ifdef _WIN32
    // A bare drive ("C:") is there or not; it cannot be made.
    return folder.size() <= 2;
#else
    return folder.empty() || folder == "/";
#endif
}

}  // namespace

void CreateFolderWithParents(FileSystem& fileSystem, const std::string& folder) {
    std::string path = folder;
    while (path.size() > kShortestRoot && std::string_view(kDelimiters).find(path.back()) != std::string_view::npos) {
        path.pop_back();
    }
    if (IsRoot(path) || fileSystem.Probe(path) == PathKind::Folder) return;
    const size_t delimiter = path.find_last_of(kDelimiters);
    if (delimiter != std::string::npos && delimiter > 0) {
        const std::string parent = path.substr(0, delimiter);
        if (!IsRoot(parent)) CreateFolderWithParents(fileSystem, parent);
    }
    try {
        fileSystem.CreateFolder(path);
    } catch (const EFileError&) {
        // Another process may have made it in the meantime; otherwise the
        // failure to create is the error to report.
        bool madeMeanwhile = false;
        try {
            madeMeanwhile = fileSystem.Probe(path) == PathKind::Folder;
        } catch (const EFileError&) {
        }
        if (!madeMeanwhile) throw;
    }
}

}  // namespace rtl
