// The list's path beside the executable.
#include "app/list_file_path.h"

#include "rtl/ansi_text.h"

namespace app {

std::string ListFilePath(const std::string& modulePath) {
    // The last period of the file name, found by whole characters so that a
    // trail byte is never taken for one.
    const std::string::size_type nameStart = rtl::AnsiFileNameStart(modulePath);
    std::string::size_type period = std::string::npos;
    for (std::string::size_type i = nameStart; i < modulePath.size(); i += rtl::AnsiCharacterLength(modulePath, i)) {
        if (modulePath[i] == '.') period = i;
    }
    return modulePath.substr(0, period) + ".dat";
}

std::string CloserListPathBeside(const std::string& programPath) {
    return ListFilePath(programPath.substr(0, rtl::AnsiFileNameStart(programPath)) + kCloserFileName);
}

}  // namespace app
