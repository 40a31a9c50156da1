// Path arithmetic shared by both backends.
#include "rtl/file_system.h"

namespace rtl {

std::string ExtractFilePath(const std::string& path) {
#ifdef _WIN32
    // A drive's colon ends the folder part as well: "C:list.csv" lies in "C:".
    const size_t delimiter = path.find_last_of("\\/:");
#else
    const size_t delimiter = path.rfind('/');
#endif
    return delimiter == std::string::npos ? std::string() : path.substr(0, delimiter + 1);
}

}  // namespace rtl
