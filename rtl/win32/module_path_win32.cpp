// The running program's own path, as the system's ANSI module name gives it.
#include <windows.h>

#include "rtl/exception.h"
#include "rtl/module_path.h"

namespace rtl {

std::string ModuleFileName() {
    // The system cuts a path that does not fit; grow until it fits.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw Exception("Cannot read the program's file name");
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace rtl
