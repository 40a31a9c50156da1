// Reads what the system keeps about each window. InternalGetWindowText reads
// the caption from the system's own copy: unlike GetWindowText it never sends
// WM_GETTEXT, so a target that has stopped answering cannot stall the survey.
#include <windows.h>

#include "rtl/win32/wide_text_win32.h"
#include "sys/window_survey.h"

namespace sys {

namespace {

// The first length characters of a buffer that a W function filled (it
// gives 0 when it fails).
std::string Utf8Of(const wchar_t* text, int length) {
    return length > 0 ? rtl::Utf8FromWide(std::wstring_view(text, static_cast<size_t>(length))) : std::string();
}

std::string ClassNameOf(HWND window) {
    wchar_t name[257] = {};  // class names are at most 256 characters
    return Utf8Of(name, GetClassNameW(window, name, 257));
}

std::string TitleOf(HWND window) {
    wchar_t title[1024] = {};
    return Utf8Of(title, InternalGetWindowText(window, title, 1024));
}

std::string ImageNameOf(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return {};
    wchar_t path[MAX_PATH * 4] = {};
    DWORD length = MAX_PATH * 4;
    const BOOL got = QueryFullProcessImageNameW(process, 0, path, &length);
    CloseHandle(process);
    if (!got) return {};
    const std::wstring full(path, length);
    const std::wstring name = full.substr(full.find_last_of(L"\\/") + 1);
    return rtl::Utf8FromWide(name);
}

std::vector<HWND> TopLevelHandles() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace

WindowFacts WindowFactsOf(WindowHandle handle) {
    HWND window = reinterpret_cast<HWND>(handle.Value());
    if (!IsWindow(window)) return WindowFacts{handle, {}, {}, 0, {}, false};
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return WindowFacts{handle,    ClassNameOf(window),    TitleOf(window),
                       processId, ImageNameOf(processId), IsWindowVisible(window) != FALSE};
}

std::vector<WindowFacts> TopLevelWindows() {
    std::vector<WindowFacts> facts;
    for (HWND window : TopLevelHandles()) {
        facts.push_back(WindowFactsOf(WindowHandle(reinterpret_cast<std::uintptr_t>(window))));
    }
    return facts;
}

std::vector<WindowFacts> WindowsOfClass(const std::string& className) {
    std::vector<WindowFacts> facts;
    if (className.empty()) return facts;
    for (HWND window : TopLevelHandles()) {
        // The class name in the ANSI form the lookup takes it in, compared
        // as the system compares class names: letter case ignored.
        char name[257] = {};
        if (GetClassNameA(window, name, sizeof name) > 0 && lstrcmpiA(name, className.c_str()) == 0) {
            facts.push_back(WindowFactsOf(WindowHandle(reinterpret_cast<std::uintptr_t>(window))));
        }
    }
    return facts;
}

int CountVisibleWindowsOfProcess(std::uint32_t processId, WindowHandle except) {
    int count = 0;
    for (HWND window : TopLevelHandles()) {
        if (reinterpret_cast<std::uintptr_t>(window) == except.Value() || !IsWindowVisible(window)) continue;
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) ++count;
    }
    return count;
}

}  // namespace sys
