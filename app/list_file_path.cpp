#include "app/list_file_path.h"

#include "rtl/file_system.h"
#include "sys/ansi_characters.h"

namespace app {

std::string ListFilePath(const std::string& modulePath) {
    // Walked from the front, character by character, so that a trail byte is
    // always seen as the second half of its character.
    std::string::size_type period = std::string::npos;
    for (std::string::size_type i = 0; i < modulePath.size(); ++i) {
        const char c = modulePath[i];
        if (sys::IsLeadByte(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '\\' || c == ':' || c == rtl::PathDelim) {
            period = std::string::npos;
        } else if (c == '.') {
            period = i;
        }
    }
    return modulePath.substr(0, period) + ".dat";
}

}  // namespace app
