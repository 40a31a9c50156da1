// The windows behind the framework's controls: classes, creation, messages, captions.
#include "ui/win32/native_window.h"

#include "rtl/exception.h"
#include "rtl/format.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/win32/wide_text.h"

namespace ui {

namespace {

// Names the window property that leads from a system window back to its control. It works for
// system classes as well, whose window procedure is not ours.
const wchar_t* const ControlProperty = L"ui.TWinControl";

// Offers a message to handlers in order: for WM_COMMAND first the child that sent it, then the
// window's own control, and last DefWindowProcW. A button click thus arrives at the parent's
// window but ends in the button's handler.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // lpCreateParams is the control that Attach passed as the last argument of
        // CreateWindowExW. Binding it this early lets handlers use the handle for messages sent
        // while the window is still being created, such as WM_SIZE.
        auto* control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetPropW(window, ControlProperty, control);
        control->NativeState().handle = window;
    }
    // Exceptions must not cross the system's frames; event handlers have
    // their own handling (event_dispatch.h), this only guards the rest.
    try {
        // A control of a system class tells its parent what happened to it;
        // its own handler deals with that.
        if (message == WM_COMMAND && lParam) {
            // lParam holds the sender's window; it is zero for menus and accelerators, which skip
            // this step.
            TWinControl* child = TWinControl::Native::FromHandle(reinterpret_cast<HWND>(lParam));
            if (child && child->NativeState().handler) {
                LRESULT result = 0;
                if (child->NativeState().handler(*child, message, wParam, lParam, result)) return result;
            }
        }
        TWinControl* control = TWinControl::Native::FromHandle(window);
        if (control && control->NativeState().handler) {
            LRESULT result = 0;
            if (control->NativeState().handler(*control, message, wParam, lParam, result)) return result;
        }
    } catch (...) {
        // A message whose handler threw counts as dealt with and does not reach DefWindowProcW.
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Climbs to the outermost control. The result is null if that is not a form, and the callers then
// fall back to defaults.
const TForm* FormOf(const TWinControl& control) {
    const TWinControl* outer = &control;
    while (outer->Parent()) outer = outer->Parent();
    return dynamic_cast<const TForm*>(outer);
}

}  // namespace

TWinControl::Native* TWinControl::CreateNative() { return new Native; }

// Runs with the base part of the control, after the derived destructor has called Detach, so a
// form's window is destroyed before its font.
void TWinControl::NativeDeleter::operator()(Native* native) const {
    if (native->font) DeleteObject(native->font);
    delete native;
}

void TWinControl::Native::Attach(TWinControl& control, const wchar_t* className, DWORD style, DWORD exStyle, int left,
                                 int top, int width, int height, Handler handler) {
    Native& native = *control.native_;
    // Set before the window is created, because CreateWindowExW already sends messages to the
    // window procedure.
    native.handler = handler;
    HWND parent = control.Parent() ? control.Parent()->native_->handle : nullptr;
    if (control.Parent()) style |= WS_CHILD;
    // visible_ comes from the constructor: controls pass true and show with their parent, forms
    // pass false and wait for Show.
    if (control.visible_) style |= WS_VISIBLE;
    HWND window = CreateWindowExW(exStyle, className, win32::WideText(control.Caption()).c_str(), style, left, top,
                                  width, height, parent, nullptr, GetModuleHandleW(nullptr), &control);
    if (!window) throw rtl::Exception(rtl::Format("Cannot create window (system error %lu)", GetLastError()));
    // System classes do not see our WM_NCCREATE; bind them here.
    if (!native.handle) {
        native.handle = window;
        SetPropW(window, ControlProperty, &control);
    }
    // A system control would otherwise draw with the system font. Panels ignore this message and
    // ask FontOf when they paint.
    if (control.Parent()) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(win32::FontOf(control)), FALSE);
}

// Unbinds before destroying: with handler, handle and property cleared, the messages DestroyWindow
// sends cannot reach a control that is partly destroyed. Does nothing to the system if no window
// was ever bound.
void TWinControl::Native::Detach(TWinControl& control) {
    Native& native = *control.native_;
    native.handler = nullptr;
    HWND window = native.handle;
    native.handle = nullptr;
    // The window may already be gone with its parent; a stale handle value
    // could name someone else's window by now, so check it is still ours.
    if (window && IsWindow(window) && GetPropW(window, ControlProperty) == &control) {
        RemovePropW(window, ControlProperty);
        DestroyWindow(window);
    }
}

// Null for a window that carries no control, so callers have to check.
TWinControl* TWinControl::Native::FromHandle(HWND handle) {
    return static_cast<TWinControl*>(GetPropW(handle, ControlProperty));
}

void TWinControl::SetCaption(const DisplayText& caption) {
    caption_ = caption;
    if (native_->handle) {
        SetWindowTextW(native_->handle, win32::WideText(caption_).c_str());
        // New window text alone does not repaint a panel, which draws from caption_; this makes it
        // paint again.
        InvalidateRect(native_->handle, nullptr, TRUE);
    }
}

void TWinControl::SetVisible(bool visible) {
    visible_ = visible;
    if (native_->handle) ShowWindow(native_->handle, visible ? SW_SHOW : SW_HIDE);
}

namespace {
RECT BoundsInParent(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    // GetParent would return the owner of a popup window, so only real children are converted; a
    // form keeps screen coordinates.
    if (HWND parent = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr) {
        // Maps both corners as two points. With the parent's client area at screen 100,200, a
        // child at 120,250 gets left 20 and top 50.
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
    }
    return bounds;
}
RECT ClientRect(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}
}  // namespace

int TWinControl::Left() const { return BoundsInParent(native_->handle).left; }
int TWinControl::Top() const { return BoundsInParent(native_->handle).top; }
int TWinControl::Width() const {
    const RECT bounds = BoundsInParent(native_->handle);
    return bounds.right - bounds.left;
}
int TWinControl::Height() const {
    const RECT bounds = BoundsInParent(native_->handle);
    return bounds.bottom - bounds.top;
}
// A client rectangle starts at 0,0, so its right and bottom are the width and height.
int TWinControl::ClientWidth() const { return ClientRect(native_->handle).right; }
int TWinControl::ClientHeight() const { return ClientRect(native_->handle).bottom; }

// Takes the same coordinates that Left and Top return. A changed size brings WM_SIZE, through
// which a panel in turn aligns its own children.
void TWinControl::SetBounds(int left, int top, int width, int height) {
    SetWindowPos(native_->handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace win32 {

const wchar_t* RegisterOwnClass(const wchar_t* name) {
    WNDCLASSEXW windowClass{};
    // The second form or panel finds its class here and registers nothing. The name comes back as
    // the same pointer, so it must stay valid for the caller; a literal does.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &windowClass)) return name;
    windowClass.cbSize = sizeof windowClass;
    // Repaints the whole window when its size changes, which a panel's centred caption needs. No
    // background brush is set, as the handlers answer WM_ERASEBKGND themselves.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass)) {
        throw rtl::Exception(rtl::Format("Cannot register window class (system error %lu)", GetLastError()));
    }
    return name;
}

// The font is only lent: the form owns it and SetFont deletes it on a change, so ask again for
// each use and never delete it.
HFONT FontOf(const TWinControl& control) {
    const TForm* form = FormOf(control);
    return form ? form->NativeState().font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

const TFont& FontSettingsOf(const TWinControl& control) {
    // Static, because the function returns a reference that must outlive the call.
    static const TFont defaultFont;
    const TForm* form = FormOf(control);
    return form ? form->Font() : defaultFont;
}

TColor ColorOf(const TWinControl& control) {
    const TForm* form = FormOf(control);
    return form ? form->Color() : clBtnFace;
}

COLORREF ToColorRef(TColor color) {
    // Here the low byte is an index, not a colour: 0x0F asks for GetSysColor(15). It is looked up
    // on each call, so a changed system colour shows at the next paint.
    if ((color & 0xFF000000u) == clSystemColor) return GetSysColor(static_cast<int>(color & 0xFFu));
    return color & 0x00FFFFFFu;
}

}  // namespace win32

}  // namespace ui
