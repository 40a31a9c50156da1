// Watching a process until it ends, and what the survey tells of a
// process's windows, against the real system.
#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sys/process_watch.h"
#include "sys/session.h"
#include "sys/window_survey.h"
#include "tests/unit/sys/win32/target_window.h"

namespace {

using test::TargetWindow;

sys::WindowHandle HandleOf(HWND window) { return sys::WindowHandle(reinterpret_cast<std::uintptr_t>(window)); }

// A child process that ends at once; its handle is kept, so its process id
// stays its own.
class ShortLivedChild {
public:
    ShortLivedChild() {
        // An array and not a literal, because CreateProcessW may write into its command line.
        wchar_t command[] = L"cmd.exe /c exit 3";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                            &process_)) {
            // A fatal assertion cannot be used in a constructor. On failure process_ stays zeroed,
            // so the destructor has nothing to close.
            ADD_FAILURE() << "cannot start cmd.exe (error " << GetLastError() << ")";
        }
    }
    ~ShortLivedChild() {
        if (process_.hProcess) CloseHandle(process_.hProcess);
        if (process_.hThread) CloseHandle(process_.hThread);
    }
    std::uint32_t Id() const { return process_.dwProcessId; }

private:
    PROCESS_INFORMATION process_{};
};

TEST(ProcessWatch, SeesAProcessEndAsSoonAsItEnds) {
    ShortLivedChild child;
    // The child may already have ended by now; the handle that it keeps lets its id still be
    // opened.
    const sys::WatchedProcess watched = sys::WatchedProcess::Open(child.Id());
    ASSERT_TRUE(watched.Watched()) << "system code " << watched.SystemCode();
    EXPECT_EQ(watched.Id(), child.Id());

    const std::int64_t start = sys::MonotonicMilliseconds();
    EXPECT_TRUE(watched.WaitForEnd(20000));
    // The limit lies well below the 20000 ms allowed, so a wait that used up its time would fail
    // here even if it returned true.
    EXPECT_LT(sys::MonotonicMilliseconds() - start, 15000) << "the wait lasts until the end, not the time given";
    EXPECT_TRUE(watched.WaitForEnd(0)) << "and an ended process stays ended";
}

TEST(ProcessWatch, WaitsForARunningProcessNoLongerThanItIsTold) {
    // The test's own process is certain to be running for the whole wait.
    const sys::WatchedProcess self = sys::WatchedProcess::Open(GetCurrentProcessId());
    ASSERT_TRUE(self.Watched());
    const std::int64_t start = sys::MonotonicMilliseconds();
    EXPECT_FALSE(self.WaitForEnd(300));
    const std::int64_t took = sys::MonotonicMilliseconds() - start;
    // Allows 50 ms less than the 300 asked for, since clocks and timers advance in coarse steps.
    EXPECT_GE(took, 250);
    EXPECT_LT(took, 5000);
}

TEST(ProcessWatch, AProcessThatCannotBeOpenedIsNotWatchedAndSaysWhy) {
    // Process id 0 is the system's idle process, which no program may open.
    const sys::WatchedProcess idle = sys::WatchedProcess::Open(0);
    EXPECT_FALSE(idle.Watched());
    EXPECT_NE(idle.SystemCode(), 0u);
    const std::int64_t start = sys::MonotonicMilliseconds();
    EXPECT_FALSE(idle.WaitForEnd(5000)) << "a process not watched never reads as ended";
    EXPECT_LT(sys::MonotonicMilliseconds() - start, 1000) << "and is not waited for";
}

TEST(ProcessWatch, MessagesSentToTheWaitingThreadAreHandledMeanwhile) {
    // A program that sends this thread's window a message while it waits
    // (a broadcast of a changed setting, say) must not be held up by it.
    static std::atomic<std::int64_t> handledAt{0};
    WNDCLASSW windowClass{};
    // Only a lambda without captures converts to a window procedure, which is why handledAt is
    // static. It is atomic because it is shared beyond one function's locals.
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_APP) handledAt = sys::MonotonicMilliseconds();
        return DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"AppCloserWaiterClass";
    RegisterClassW(&windowClass);
    // A message-only window, never shown. It belongs to this thread, so a message sent from
    // another thread is handled only while this thread lets messages in.
    HWND waiter = CreateWindowExW(0, L"AppCloserWaiterClass", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    // SendMessageW blocks the sender until this thread has handled the message; the delay of 200
    // ms places it inside the wait of 3000.
    std::thread sender([waiter] {
        Sleep(200);
        SendMessageW(waiter, WM_APP, 0, 0);
    });

    const sys::WatchedProcess self = sys::WatchedProcess::Open(GetCurrentProcessId());
    const std::int64_t start = sys::MonotonicMilliseconds();
    EXPECT_FALSE(self.WaitForEnd(3000));
    const std::int64_t end = sys::MonotonicMilliseconds();
    // Joined before the window is destroyed, so that the sender has its answer first.
    sender.join();
    EXPECT_GT(handledAt.load(), start);
    // The wait ends about 3000 ms after start and the message is due at about 200. A message
    // handled only as the wait ended would fall within the last second and fail here.
    EXPECT_LT(handledAt.load(), end - 1000) << "the message waited for the end of the wait";
    DestroyWindow(waiter);
}

TEST(ProcessWatch, TellsTheProcessOfAWindowAndCountsItsVisibleWindows) {
    TargetWindow shown(L"AppCloserShownClass", L"AppCloser Shown", TargetWindow::OnClose::StayOpen);
    TargetWindow hidden(L"AppCloserHiddenClass", L"AppCloser Hidden", TargetWindow::OnClose::StayOpen);
    // Target windows are created hidden; this shows one of them without making it the active
    // window.
    ShowWindow(shown.Window(), SW_SHOWNOACTIVATE);
    const std::uint32_t self = GetCurrentProcessId();

    EXPECT_EQ(sys::ProcessIdOfWindow(HandleOf(shown.Window())), self);
    // The test program may have other visible windows, so the checks below compare with this count
    // instead of expecting a fixed number.
    const int visible = sys::CountVisibleWindowsOfProcess(self);
    EXPECT_GE(visible, 1);
    EXPECT_EQ(sys::CountVisibleWindowsOfProcess(self, HandleOf(shown.Window())), visible - 1);
    EXPECT_EQ(sys::CountVisibleWindowsOfProcess(self, HandleOf(hidden.Window())), visible) << "a hidden one counts not";

    // The lower-case name shows that the class is matched without regard to case, and the result
    // that hidden windows are found too.
    const std::vector<sys::WindowFacts> ofClass = sys::WindowsOfClass("appcloserhiddenclass");
    ASSERT_EQ(ofClass.size(), 1u);
    EXPECT_EQ(ofClass[0].handle, HandleOf(hidden.Window()));
    EXPECT_EQ(ofClass[0].processId, self);
    EXPECT_FALSE(ofClass[0].imageName.empty());
    EXPECT_TRUE(sys::WindowsOfClass("").empty());

    // Keeps the handle beyond the life of its window; a window that has gone belongs to process 0.
    HWND gone = nullptr;
    {
        TargetWindow closed(L"AppCloserGoneProcessClass", L"", TargetWindow::OnClose::Close);
        gone = closed.Window();
    }
    EXPECT_EQ(sys::ProcessIdOfWindow(HandleOf(gone)), 0u);
}

TEST(Session, TheSystemTellsThisProgramsSession) {
    // Asks Windows directly, so the expected value fits whichever session the tests run in.
    DWORD expected = 0;
    ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &expected));
    EXPECT_EQ(sys::SessionOfThisProcess(), expected);
}

}  // namespace
