// A button is a system "BUTTON" window; its parent passes its notifications
// on to it (see the window procedure in native_window.cpp).
#include <windows.h>

#include "ui/button.h"
#include "ui/event_dispatch.h"
#include "ui/win32/native_window.h"

namespace ui {

namespace {

bool HandleButtonMessage(TWinControl& control, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
    static_cast<TButton&>(control).Click();
    result = 0;
    return true;
}

}  // namespace

TButton::TButton(TWinControl& parent) : TWinControl(&parent, true) {
    Native::Attach(*this, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 75, 25, HandleButtonMessage);
}

TButton::~TButton() { Native::Detach(*this); }

void TButton::Click() { detail::CallEvent(OnClick, this); }

}  // namespace ui
