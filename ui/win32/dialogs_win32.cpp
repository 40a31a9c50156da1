// Both boxes are the system's message box; it answers Enter and, with only
// an OK button, also Esc. A hook moves it to the centre of the screen before
// it is first shown and keeps its window, which a thread timer ends as if
// answered once the application's bound is over.
#include <windows.h>

#include "ui/application.h"
#include "ui/box_rule.h"
#include "ui/dialogs.h"
#include "ui/win32/native_window.h"
#include "ui/win32/wide_text.h"

namespace ui {

namespace {

// The box being shown on this thread; boxes do not nest here (the walk's
// timer is off while one is up).
struct ShownBox {
    HHOOK hook = nullptr;
    HWND window = nullptr;
    bool takenDown = false;
};
thread_local ShownBox shownBox;

LRESULT CALLBACK CentreOnActivation(int code, WPARAM wParam, LPARAM lParam) {
    HHOOK hook = shownBox.hook;
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (lstrcmpW(className, L"#32770") == 0) {
            shownBox.window = box;
            RECT bounds;
            GetWindowRect(box, &bounds);
            const int width = bounds.right - bounds.left;
            const int height = bounds.bottom - bounds.top;
            SetWindowPos(box, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                         (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            UnhookWindowsHookEx(hook);
            shownBox.hook = nullptr;
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

// The bound is over: the box goes as if OK had been pressed. The box's own
// message loop dispatches the thread timer's message here.
void CALLBACK TakeDownBox(HWND, UINT, UINT_PTR, DWORD) {
    if (shownBox.window && IsWindow(shownBox.window) && !shownBox.takenDown) {
        shownBox.takenDown = true;
        EndDialog(shownBox.window, IDOK);
    }
}

BoxOutcome ShowBox(const DisplayText& text, const std::wstring& title, UINT icon) {
    if (const std::optional<BoxOutcome> passedOver = OutcomeWithoutShowing()) return *passedOver;
    // Owned by the visible main form: the form takes no input meanwhile and,
    // being always on top, cannot cover its own box. Without one, the box
    // is task-modal and on top by itself.
    HWND owner = nullptr;
    if (TForm* main = Application->MainForm(); main && IsWindowVisible(main->NativeState().handle)) {
        owner = main->NativeState().handle;
    }
    UINT style = MB_OK | MB_SETFOREGROUND | icon;
    if (!owner) style |= MB_TASKMODAL | MB_TOPMOST;
    shownBox = ShownBox{};
    shownBox.hook = SetWindowsHookExW(WH_CBT, CentreOnActivation, nullptr, GetCurrentThreadId());
    const unsigned bound = Application->GetBoxWaiting().answerBound;
    const UINT_PTR timer = bound != 0 ? SetTimer(nullptr, 0, bound, TakeDownBox) : 0;
    // A box that cannot be shown (no desktop to show it on) is passed over:
    // the program goes on as if it had been answered.
    const int answer = MessageBoxW(owner, win32::WideText(text).c_str(), title.c_str(), style);
    if (timer) KillTimer(nullptr, timer);
    if (shownBox.hook) UnhookWindowsHookEx(shownBox.hook);
    const bool takenDown = shownBox.takenDown;
    shownBox = ShownBox{};
    if (answer == 0) return BoxOutcome::NotShown;
    if (takenDown) {
        Application->NoteBoxUnanswered();
        return BoxOutcome::NotAnswered;
    }
    return BoxOutcome::Answered;
}

}  // namespace

BoxOutcome ShowMessage(const DisplayText& text) { return ShowBox(text, win32::WideText(Application->Title()), 0); }

BoxOutcome ShowErrorDialog(const DisplayText& text) {
    return ShowBox(text, win32::WideFromUtf8("エラー"), MB_ICONERROR);
}

}  // namespace ui
