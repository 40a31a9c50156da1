#pragma once
// A top-level window on a thread of its own, standing in for another
// program's main window: it counts the close requests it gets and answers
// them in a chosen way.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace test {

class TargetWindow {
public:
    enum class OnClose {
        Close,             // closes at once
        StayOpen,          // handles the request and stays
        StopAnswering,     // stops handling messages until Release
        AskUserFirst,      // runs a modal loop (as for a question) for kAskMilliseconds, then closes
        AskWithBox,        // asks its user in a message box it owns, then closes once it is answered
        CallBackThenClose  // sends a message to callBackWindow first, then closes
    };
    // Longer than the 5 seconds or so after which Windows takes a window that handles no messages
    // for hung.
    static constexpr DWORD kAskMilliseconds = 6500;

    TargetWindow(std::wstring className, std::wstring title, OnClose onClose, HWND callBackWindow = nullptr)
        : className_(std::move(className)),
          title_(std::move(title)),
          onClose_(onClose),
          callBackWindow_(callBackWindow),
          release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        // Started in the body, when every member that RunWindow uses has been initialized.
        thread_ = std::thread([this] { RunWindow(); });
        WaitForSingleObject(ready_, 10000);
    }

    ~TargetWindow() {
        // Comes first: a handler still blocked in StopAnswering would never get back to its loop,
        // and the join would not return.
        Release();
        if (threadId_) PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        CloseHandle(release_);
        CloseHandle(ready_);
    }

    HWND Window() const { return window_; }
    int CloseRequests() const { return closeRequests_; }
    bool LastRequestHadZeroParameters() const { return zeroParameters_; }
    // Lets a window that stopped answering go on.
    void Release() { SetEvent(release_); }
    // Answers the question of AskWithBox, as its user would; false when no
    // question is up.
    bool AnswerQuestion() const {
        for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
             box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
            if (GetWindow(box, GW_OWNER) == window_) return PostMessageW(box, WM_COMMAND, IDOK, 0) != 0;
        }
        return false;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Null until RunWindow has stored the pointer, so messages that arrive during creation get
        // the default handling.
        auto* self = reinterpret_cast<TargetWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_CLOSE && self) return self->HandleClose(window, wParam, lParam);
        // Ends the loop in RunWindow, so the thread finishes once its window is destroyed.
        if (message == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    }

    LRESULT HandleClose(HWND window, WPARAM wParam, LPARAM lParam) {
        ++closeRequests_;
        zeroParameters_ = wParam == 0 && lParam == 0;
        switch (onClose_) {
            case OnClose::Close: DestroyWindow(window); break;
            case OnClose::StayOpen: break;
            case OnClose::StopAnswering: WaitForSingleObject(release_, INFINITE); break;
            case OnClose::AskUserFirst: {
                const DWORD end = GetTickCount() + kAskMilliseconds;
                while (GetTickCount() < end) {
                    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
                    MSG message;
                    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
                }
                DestroyWindow(window);
                break;
            }
            case OnClose::AskWithBox:
                MessageBoxW(window, L"Save changes?", title_.c_str(), MB_OK);
                DestroyWindow(window);
                break;
            case OnClose::CallBackThenClose:
                SendMessageW(callBackWindow_, WM_APP, 0, 0);
                DestroyWindow(window);
                break;
        }
        return 0;
    }

    void RunWindow() {
        threadId_ = GetCurrentThreadId();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className_.c_str();
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, className_.c_str(), title_.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetEvent(ready_);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
        // Still open if the destructor's WM_QUIT ended the loop. Only the thread that made a
        // window can destroy it, and its class cannot be unregistered before that.
        if (IsWindow(window_)) DestroyWindow(window_);
        UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
    }

    std::wstring className_;
    std::wstring title_;
    OnClose onClose_;
    HWND callBackWindow_;
    HANDLE release_;
    HANDLE ready_;
    std::atomic<DWORD> threadId_{0};
    // Written before ready_ is set and not cleared on closing, so tests can still ask whether the
    // window exists.
    HWND window_ = nullptr;
    std::atomic<int> closeRequests_{0};
    std::atomic<bool> zeroParameters_{false};
    std::thread thread_;
};

}  // namespace test
