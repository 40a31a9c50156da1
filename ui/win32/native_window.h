#pragma once
// The Windows side of a control: its system window, and the one window
// procedure that hands messages to the control's kind.
#include <windows.h>

#include "ui/graphics.h"
#include "ui/win_control.h"

namespace ui {

struct TWinControl::Native {
    // Handles a message for one kind of control; returns false to leave it
    // to the system's default handling.
    using Handler = bool (*)(TWinControl& control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    HWND handle = nullptr;
    Handler handler = nullptr;
    HFONT font = nullptr;  // a form's font, used by every control on it

    // Makes the control's system window. className is either one of ours
    // (see RegisterOwnClass) or a system class such as "BUTTON".
    static void Attach(TWinControl& control, const wchar_t* className, DWORD style, DWORD exStyle, int left, int top,
                       int width, int height, Handler handler);
    // Destroys the system window; no message reaches the control afterwards.
    static void Detach(TWinControl& control);
    static TWinControl* FromHandle(HWND handle);

    static bool& VisibleFlag(TWinControl& control) { return control.visible_; }
    static void AlignChildrenOf(TWinControl& control) { control.AlignChildren(); }
};

namespace win32 {

// Registers a window class of ours (once) whose windows are driven by their
// control's handler.
const wchar_t* RegisterOwnClass(const wchar_t* name);

// The font of the form the control is on.
HFONT FontOf(const TWinControl& control);
const TFont& FontSettingsOf(const TWinControl& control);
// The colour of the form the control is on.
TColor ColorOf(const TWinControl& control);
COLORREF ToColorRef(TColor color);

}  // namespace win32

}  // namespace ui
