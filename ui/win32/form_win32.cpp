// A form is a top-level window of our class "TForm".
#include <windows.h>

#include "ui/form.h"
#include "ui/win32/native_window.h"
#include "ui/win32/wide_text.h"

namespace ui {

namespace {

// A border choice can touch both words, so they travel together: bsToolWindow puts the caption
// bits in style and WS_EX_TOOLWINDOW in exStyle.
struct WindowStyles {
    DWORD style;
    DWORD exStyle;
};

// Builds both words from nothing on each call, so no bit of an earlier border survives. WS_VISIBLE
// is not included; whoever restyles a live window has to add it.
WindowStyles StylesOf(TBorderStyle border, TFormStyle formStyle) {
    WindowStyles styles{WS_CLIPCHILDREN, 0};
    switch (border) {
        case TBorderStyle::bsNone: styles.style |= WS_POPUP; break;
        case TBorderStyle::bsSingle: styles.style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX; break;
        case TBorderStyle::bsSizeable: styles.style |= WS_OVERLAPPEDWINDOW; break;
        case TBorderStyle::bsDialog:
            styles.style |= WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
            styles.exStyle |= WS_EX_DLGMODALFRAME;
            break;
        case TBorderStyle::bsToolWindow:
            styles.style |= WS_CAPTION | WS_SYSMENU;
            styles.exStyle |= WS_EX_TOOLWINDOW;
            break;
        case TBorderStyle::bsSizeToolWin:
            styles.style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
            styles.exStyle |= WS_EX_TOOLWINDOW;
            break;
    }
    if (formStyle == TFormStyle::fsStayOnTop) styles.exStyle |= WS_EX_TOPMOST;
    return styles;
}

// The caller owns the returned font: it goes into native_->font, to be deleted by SetFont when
// replaced or by NativeDeleter at the end.
HFONT MakeFont(const TFont& font) {
    return CreateFontW(font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, font.Charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       win32::WideFromUtf8(font.Name).c_str());
}

// The cast holds because only TForm's constructor attaches this handler. False sends the message
// on to DefWindowProcW; true ends it with result.
bool HandleFormMessage(TWinControl& control, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    auto& form = static_cast<TForm&>(control);
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(form.NativeState().handle, &client);
            HBRUSH brush = CreateSolidBrush(win32::ToColorRef(form.Color()));
            FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
            DeleteObject(brush);
            result = 1;
            return true;
        }
        case WM_SIZE: TWinControl::Native::AlignChildrenOf(form); return false;
        case WM_CLOSE:
            // The close box (or anyone's close request): the same as Close.
            form.Close();
            // Claiming the message keeps DefWindowProcW from destroying the window, its default
            // answer to WM_CLOSE.
            result = 0;
            return true;
        default: return false;
    }
}

// Keeps the client size when the frame changes.
void ResizeForClient(HWND window, int clientWidth, int clientHeight) {
    // Starting at 0,0, the rectangle grows outwards, so left and top turn negative. With a frame
    // of 8 pixels and a top of 31, a client of 400 x 300 becomes (-8, -31, 408, 308), an outer
    // size of 416 x 339.
    RECT bounds{0, 0, clientWidth, clientHeight};
    // The styles are read from the window, not from the form's fields, so a new style must be
    // written before this runs.
    AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

TForm::TForm() : TWinControl(nullptr, false) {
    native_->font = MakeFont(font_);
    const WindowStyles styles = StylesOf(borderStyle_, formStyle_);
    Native::Attach(*this, win32::RegisterOwnClass(L"TForm"), styles.style, styles.exStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                   400, 300, HandleFormMessage);
    // The 400 x 300 given to Attach is the outer size; this enlarges the window until its client
    // area has that size.
    SetClientSize(400, 300);
}

// Detaching here, not in the base, stops messages before the TForm part that the handler casts to
// is gone.
TForm::~TForm() { Native::Detach(*this); }

// The client size has to be measured first, while the old frame is still in place.
void TForm::SetBorderStyle(TBorderStyle style) {
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    borderStyle_ = style;
    const WindowStyles styles = StylesOf(borderStyle_, formStyle_);
    HWND window = native_->handle;
    // This replaces the whole style word, so a form on screen would lose its WS_VISIBLE bit if it
    // were not added again.
    SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(styles.style | (Visible() ? WS_VISIBLE : 0)));
    SetWindowLongPtrW(window, GWL_EXSTYLE, static_cast<LONG_PTR>(styles.exStyle));
    ResizeForClient(window, clientWidth, clientHeight);
}

void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    SetWindowPos(native_->handle, style == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Only stored: Show reads it, so a form already on screen does not move until the next Show.
void TForm::SetPosition(TPosition position) { position_ = position; }

void TForm::SetClientSize(int width, int height) { ResizeForClient(native_->handle, width, height); }

void TForm::SetColor(TColor color) {
    color_ = color;
    RedrawWindow(native_->handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TForm::SetFont(const TFont& font) {
    font_ = font;
    HFONT previous = native_->font;
    // The old font stays alive until the controls have been given the new one, as they may still
    // be using its handle.
    native_->font = MakeFont(font_);
    // Every control on the form, also those on panels.
    EnumChildWindows(
        native_->handle,
        [](HWND child, LPARAM font) {
            // FALSE asks for no repaint per control; the single RedrawWindow below covers them
            // together.
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(native_->font));
    RedrawWindow(native_->handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (previous) DeleteObject(previous);
}

void TForm::Show() {
    HWND window = native_->handle;
    if (position_ == TPosition::poScreenCenter) {
        RECT bounds;
        GetWindowRect(window, &bounds);
        const int width = bounds.right - bounds.left;
        const int height = bounds.bottom - bounds.top;
        // Centres the outer rectangle on the primary screen: 416 pixels wide on 1920 gives a left
        // of (1920 - 416) / 2 = 752.
        SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // SetBorderStyle relies on this flag to keep a shown form visible.
    Native::VisibleFlag(*this) = true;
    ShowWindow(window, SW_SHOWNORMAL);
    // Paints now, without waiting for the message loop to reach WM_PAINT.
    UpdateWindow(window);
}

}  // namespace ui
