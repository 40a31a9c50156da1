#pragma once
// What the watcher reads from another process's top-level windows: only what
// a person sees, read through the UTF-16 calls.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

struct DialogContents {
    std::wstring title;
    // The texts of the visible static controls, in child order, one per line.
    std::wstring text;
    std::vector<std::wstring> buttons;
    // "none", "error" (the red error icon) or "other" (any other icon).
    std::string icon;
};

DialogContents ReadDialog(HWND dialog);
std::wstring ReadWindowText(HWND window);
// How far the window's centre lies from the screen's centre, in pixels.
POINT OffsetFromScreenCentre(HWND window);

}  // namespace e2e
