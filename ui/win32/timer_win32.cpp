// A timer owns a message-only window (found by no window lookup) that
// receives its WM_TIMER messages. The system delivers WM_TIMER only when the
// thread's queue holds nothing else, paint requests included.
#include <windows.h>

#include "rtl/exception.h"
#include "ui/event_dispatch.h"
#include "ui/timer.h"

namespace ui {

struct TTimer::Native {
    HWND window = nullptr;
    bool running = false;

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        }
        if (message == WM_TIMER) {
            if (auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
                try {
                    detail::CallEvent(timer->onTimer_, timer);
                } catch (...) {
                    // Nothing may cross the system's frames.
                }
            }
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

void TTimer::NativeDeleter::operator()(Native* native) const {
    if (native->window) {
        SetWindowLongPtrW(native->window, GWLP_USERDATA, 0);
        DestroyWindow(native->window);
    }
    delete native;
}

TTimer::TTimer() : native_(new Native) {
    static const wchar_t* const className = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Native::WindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TTimerWindow";
        RegisterClassExW(&windowClass);
        return L"TTimerWindow";
    }();
    native_->window =
        CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), this);
    if (!native_->window) throw rtl::Exception("Cannot create timer window");
}

TTimer::~TTimer() {
    if (native_->running) KillTimer(native_->window, 1);
}

void TTimer::Update() {
    // Killing the timer also drops a tick that is already waiting in the
    // queue, so a timer switched off inside its handler never ticks again.
    if (native_->running) KillTimer(native_->window, 1);
    native_->running = enabled_ && interval_ > 0 && onTimer_;
    if (native_->running && !SetTimer(native_->window, 1, interval_, nullptr)) {
        native_->running = false;
        throw rtl::Exception("Not enough timers available");
    }
}

}  // namespace ui
