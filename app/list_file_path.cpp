// The list's path beside the executable.
#include "app/list_file_path.h"

#include "rtl/ansi_text.h"

namespace app {

std::string PathWithExtension(const std::string& path, const char* extension) {
    // The last period of the file name, found by whole characters so that a
    // trail byte is never taken for one.
    const std::string::size_type nameStart = rtl::AnsiFileNameStart(path);
    std::string::size_type period = std::string::npos;
    for (std::string::size_type i = nameStart; i < path.size(); i += rtl::AnsiCharacterLength(path, i)) {
        if (path[i] == '.') period = i;
    }
    return path.substr(0, period) + extension;
}

std::string ListFilePath(const std::string& modulePath) { return PathWithExtension(modulePath, ".dat"); }

std::string CloserListPathBeside(const std::string& programPath) {
    return ListFilePath(programPath.substr(0, rtl::AnsiFileNameStart(programPath)) + kCloserFileName);
}

}  // namespace app
