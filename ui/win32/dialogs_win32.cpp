// Both boxes are the system's message box; it answers Enter and, with only
// an OK button, also Esc. A hook moves it to the centre of the screen before
// it is first shown.
#include <windows.h>

#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/win32/native_window.h"
#include "ui/win32/wide_text.h"

namespace ui {

namespace {

thread_local HHOOK centringHook = nullptr;

LRESULT CALLBACK CentreOnActivation(int code, WPARAM wParam, LPARAM lParam) {
    HHOOK hook = centringHook;
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (lstrcmpW(className, L"#32770") == 0) {
            RECT bounds;
            GetWindowRect(box, &bounds);
            const int width = bounds.right - bounds.left;
            const int height = bounds.bottom - bounds.top;
            SetWindowPos(box, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                         (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            UnhookWindowsHookEx(hook);
            centringHook = nullptr;
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

BoxOutcome ShowBox(const DisplayText& text, const std::wstring& title, UINT icon) {
    if (!WindowStationVisible()) return BoxOutcome::NotShown;
    // Owned by the visible main form: the form takes no input meanwhile and,
    // being always on top, cannot cover its own box. Without one, the box
    // is task-modal and on top by itself.
    HWND owner = nullptr;
    if (TForm* main = Application->MainForm(); main && IsWindowVisible(main->NativeState().handle)) {
        owner = main->NativeState().handle;
    }
    UINT style = MB_OK | MB_SETFOREGROUND | icon;
    if (!owner) style |= MB_TASKMODAL | MB_TOPMOST;
    centringHook = SetWindowsHookExW(WH_CBT, CentreOnActivation, nullptr, GetCurrentThreadId());
    // A box that cannot be shown (no desktop to show it on) is passed over:
    // the program goes on as if it had been answered.
    const int answer = MessageBoxW(owner, win32::WideText(text).c_str(), title.c_str(), style);
    if (centringHook) {
        UnhookWindowsHookEx(centringHook);
        centringHook = nullptr;
    }
    return answer == 0 ? BoxOutcome::NotShown : BoxOutcome::Answered;
}

}  // namespace

bool WindowStationVisible() {
    USEROBJECTFLAGS flags{};
    // A station whose flags cannot be read is taken for a visible one, as
    // every program takes its station.
    if (!GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags, nullptr)) return true;
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

BoxOutcome ShowMessage(const DisplayText& text) { return ShowBox(text, win32::WideText(Application->Title()), 0); }

BoxOutcome ShowErrorDialog(const DisplayText& text) {
    return ShowBox(text, win32::WideFromUtf8("エラー"), MB_ICONERROR);
}

}  // namespace ui
