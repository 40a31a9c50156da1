#include "tests/e2e/watcher/window_reading.h"

#include <cwchar>

namespace e2e {
namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

bool IsIconControl(HWND control) { return (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON; }

BOOL CALLBACK CollectChild(HWND child, LPARAM children) {
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

// The share of clearly red pixels in the control's area of the screen.
double RedShareOnScreen(HWND control) {
    RECT area;
    GetWindowRect(control, &area);
    HDC screen = GetDC(nullptr);
    int red = 0;
    int total = 0;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            const COLORREF pixel = GetPixel(screen, x, y);
            ++total;
            if (GetRValue(pixel) >= 160 && GetGValue(pixel) <= 100 && GetBValue(pixel) <= 100) ++red;
        }
    }
    ReleaseDC(nullptr, screen);
    return total ? static_cast<double>(red) / total : 0.0;
}

// Icons cannot be read across processes, so the kind is told by the colour
// on the screen: the system's error icon is the only red one. Another
// program's window may lie over the dialog for a moment, so the dialog is
// brought to the top before each look and a few looks are taken.
std::string IconKind(HWND dialog, HWND icon_control) {
    for (int look = 0; look < 5; ++look) {
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Sleep(200);
        if (RedShareOnScreen(icon_control) >= 0.125) return "error";
    }
    return "other";
}

}  // namespace

std::wstring ReadWindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

DialogContents ReadDialog(HWND dialog) {
    DialogContents contents;
    contents.title = ReadWindowText(dialog);
    contents.icon = "none";
    std::vector<HWND> children;
    EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&children));
    HWND icon_control = nullptr;
    for (HWND child : children) {
        if (!IsWindowVisible(child)) continue;
        const std::wstring class_name = ClassOf(child);
        if (_wcsicmp(class_name.c_str(), L"Button") == 0) {
            contents.buttons.push_back(ReadWindowText(child));
        } else if (_wcsicmp(class_name.c_str(), L"Static") == 0) {
            if (IsIconControl(child)) {
                if (SendMessageW(child, STM_GETICON, 0, 0)) icon_control = child;
            } else if (const std::wstring text = ReadWindowText(child); !text.empty()) {
                if (!contents.text.empty()) contents.text += L'\n';
                contents.text += text;
            }
        }
    }
    if (icon_control) contents.icon = IconKind(dialog, icon_control);
    return contents;
}

POINT OffsetFromScreenCentre(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    return {(frame.left + frame.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2,
            (frame.top + frame.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2};
}

}  // namespace e2e
