// A panel is a child window of our class "TPanel" that paints itself.
#include <windows.h>

#include "ui/panel.h"
#include "ui/win32/native_window.h"
#include "ui/win32/wide_text.h"

namespace ui {

namespace {

void PaintPanel(const TPanel& panel, HDC dc) {
    HWND window = panel.NativeState().handle;
    RECT client;
    GetClientRect(window, &client);

    HBRUSH face = CreateSolidBrush(win32::ToColorRef(win32::ColorOf(panel)));
    FillRect(dc, &client, face);
    DeleteObject(face);

    // The raised bevel, one pixel wide: light on top and left, shadow on
    // bottom and right.
    RECT edge = client;
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);

    HGDIOBJ previousFont = SelectObject(dc, win32::FontOf(panel));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, win32::ToColorRef(win32::FontSettingsOf(panel).Color));
    std::wstring caption = win32::WideText(panel.Caption());
    RECT textArea = client;
    InflateRect(&textArea, -1, -1);
    // The caption is shown as it is: an ampersand in a name is no
    // accelerator mark.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textArea,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previousFont);
}

bool HandlePanelMessage(TWinControl& control, UINT message, WPARAM, LPARAM, LRESULT& result) {
    auto& panel = static_cast<TPanel&>(control);
    switch (message) {
        case WM_ERASEBKGND:
            // Painted whole in WM_PAINT; erasing first would only flicker.
            result = 1;
            return true;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(panel.NativeState().handle, &paint);
            PaintPanel(panel, dc);
            EndPaint(panel.NativeState().handle, &paint);
            result = 0;
            return true;
        }
        case WM_SIZE: TWinControl::Native::AlignChildrenOf(panel); return false;
        case WM_GETFONT:
            // The font it paints with: its form's.
            result = reinterpret_cast<LRESULT>(win32::FontOf(panel));
            return true;
        default: return false;
    }
}

}  // namespace

TPanel::TPanel(TWinControl& parent) : TWinControl(&parent, true) {
    Native::Attach(*this, win32::RegisterOwnClass(L"TPanel"), WS_CLIPCHILDREN, 0, 0, 0, 185, 41, HandlePanelMessage);
}

TPanel::~TPanel() { Native::Detach(*this); }

void TPanel::Repaint() {
    RedrawWindow(native_->handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace ui
