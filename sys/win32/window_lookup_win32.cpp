// Finding a top-level window by class or by title, through the system's ANSI lookup.
#include <windows.h>

#include "sys/window_lookup.h"

namespace sys {

namespace {
WindowHandle HandleOf(HWND window) { return WindowHandle(reinterpret_cast<std::uintptr_t>(window)); }
}  // namespace

WindowHandle FindWindowByClass(const std::string& className) {
    return HandleOf(FindWindowA(className.c_str(), nullptr));
}

WindowHandle FindWindowByTitle(const std::string& title) { return HandleOf(FindWindowA(nullptr, title.c_str())); }

}  // namespace sys
