/*
 * Lets a test open a modal box and go on without a person. The constructor starts the thread, the
 * caller then opens the box and blocks, and the thread polls for it, records it in seen_ and posts
 * the answer that frees the caller. There is no lock: seen_ is read only through Seen(), which
 * joins the thread first. One watcher serves one box.
 */
#pragma once
// Watches from a thread of its own for the next message box of this process
// (a "#32770" window), reads what it shows and answers it, as a person
// would. Seen() waits for the watcher to finish.
#include <windows.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test {

struct SeenBox {
    std::wstring title;
    std::wstring text;
    HICON icon = nullptr;  // the visible icon, if any
    std::vector<std::wstring> buttons;
    RECT bounds{};
    HWND owner = nullptr;
    bool ownerEnabled = false;
};

class BoxWatcher {
public:
    enum class Answer { ClickOk, Enter, Escape };

    // The thread holds the this pointer, so the object must stay where it is; the std::thread
    // member already rules out copying.
    explicit BoxWatcher(Answer answer = Answer::ClickOk) : thread_([this, answer] { Watch(answer); }) {}
    // Destroying a std::thread that is still joinable ends the process, so a watcher nobody asked
    // is joined here. If no box came, that can take the full search time.
    ~BoxWatcher() {
        if (thread_.joinable()) thread_.join();
    }

    const std::optional<SeenBox>& Seen() {
        if (thread_.joinable()) thread_.join();
        return seen_;
    }

private:
    static std::wstring TextOf(HWND window) {
        // One extra character for the null that GetWindowTextW writes; the resize then cuts to the
        // count copied. For "OK" that is 3, then 2.
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    static HWND FindBox() {
        for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
             box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(box, &process);
            // Dialogs of other programs can have the same class, so the process must match too.
            if (process == GetCurrentProcessId() && IsWindowVisible(box)) return box;
        }
        return nullptr;
    }

    void Watch(Answer answer) {
        HWND box = nullptr;
        // 200 attempts of 50 ms give up after about 10 seconds, and seen_ then stays empty.
        for (int attempt = 0; attempt < 200 && !box; ++attempt) {
            Sleep(50);
            box = FindBox();
        }
        if (!box) return;
        SeenBox seen;
        seen.title = TextOf(box);
        GetWindowRect(box, &seen.bounds);
        seen.owner = GetWindow(box, GW_OWNER);
        seen.ownerEnabled = seen.owner && IsWindowEnabled(seen.owner);
        HWND okButton = nullptr;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[32] = {};
            GetClassNameW(child, className, 32);
            if (lstrcmpiW(className, L"Button") == 0) {
                seen.buttons.push_back(TextOf(child));
                // The last button met gets the answer, so this counts on a box with one button.
                okButton = child;
            } else if (lstrcmpiW(className, L"Static") == 0) {
                if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                    auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                    if (IsWindowVisible(child) && icon) seen.icon = icon;
                } else if (GetWindowTextLengthW(child) > 0) {
                    seen.text = TextOf(child);
                }
            }
        }
        seen_ = seen;
        switch (answer) {
            case Answer::ClickOk: PostMessageW(okButton, BM_CLICK, 0, 0); break;
            case Answer::Enter: PostMessageW(okButton, WM_KEYDOWN, VK_RETURN, 0); break;
            case Answer::Escape: PostMessageW(okButton, WM_KEYDOWN, VK_ESCAPE, 0); break;
        }
    }

    // Must stay ahead of thread_: members are initialised in this order, and the thread may write
    // here as soon as it starts.
    std::optional<SeenBox> seen_;
    std::thread thread_;
};

// Whether the rectangle's centre is the screen's, give or take a pixel.
inline bool CentredOnScreen(const RECT& bounds) {
    // Halves are cut to whole pixels, which is why one pixel is allowed. Edges 801 and 1120 on a
    // screen 1920 wide give 960 - 960 = 0.
    const int dx = (bounds.left + bounds.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2;
    const int dy = (bounds.top + bounds.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2;
    return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace test
