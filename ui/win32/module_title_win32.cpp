#include <windows.h>

#include <string>

#include "ui/module_title.h"

namespace ui {

DisplayText TitleFromModuleFileName(const std::string& modulePath) {
    // CharNextA steps over whole characters of the ANSI code page, so the
    // trail byte of a double-byte character is never taken for a delimiter
    // or a period.
    const char* name = modulePath.c_str();
    for (const char* c = name; *c; c = CharNextA(c)) {
        if (*c == '\\' || *c == ':') name = c + 1;
    }
    std::string title(name);
    for (const char* c = title.c_str(); *c; c = CharNextA(c)) {
        if (*c == '.') {
            title.resize(static_cast<size_t>(c - title.c_str()));
            break;
        }
    }
    if (!title.empty()) {
        char* rest = CharNextA(title.data());
        const auto restLength = static_cast<DWORD>(title.size() - static_cast<size_t>(rest - title.data()));
        CharLowerBuffA(rest, restLength);
    }
    return AnsiText(title);
}

DisplayText DefaultApplicationTitle() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return TitleFromModuleFileName(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace ui
