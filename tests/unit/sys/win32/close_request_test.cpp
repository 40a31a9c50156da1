#include <windows.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "sys/close_request.h"
#include "tests/unit/sys/win32/target_window.h"

namespace {

using sys::CloseRequestOutcome;
using test::TargetWindow;

sys::WindowHandle HandleOf(HWND window) { return sys::WindowHandle(reinterpret_cast<std::uintptr_t>(window)); }

// Milliseconds that a call takes.
template <class Call>
DWORD TimeOf(Call call) {
    const DWORD start = GetTickCount();
    call();
    return GetTickCount() - start;
}

TEST(CloseRequest, ReturnsOnceTheTargetHandledIt) {
    TargetWindow target(L"AppCloserCloseClass", L"AppCloser Close", TargetWindow::OnClose::Close);

    EXPECT_EQ(sys::SendCloseRequest(HandleOf(target.Window())), CloseRequestOutcome::Handled);
    EXPECT_EQ(target.CloseRequests(), 1);
    EXPECT_TRUE(target.LastRequestHadZeroParameters());
    // Handled means handled: the window is gone by the time the call returns.
    EXPECT_FALSE(IsWindow(target.Window()));
}

TEST(CloseRequest, ATargetThatStaysOpenIsHandledToo) {
    TargetWindow target(L"AppCloserStayClass", L"AppCloser Stay", TargetWindow::OnClose::StayOpen);

    EXPECT_EQ(sys::SendCloseRequest(HandleOf(target.Window())), CloseRequestOutcome::Handled);
    EXPECT_EQ(sys::SendCloseRequest(HandleOf(target.Window())), CloseRequestOutcome::Handled);
    EXPECT_EQ(target.CloseRequests(), 2);
    EXPECT_TRUE(IsWindow(target.Window()));
}

TEST(CloseRequest, AWindowThatIsGoneCountsAsHandled) {
    HWND gone;
    {
        TargetWindow target(L"AppCloserGoneClass", L"AppCloser Gone", TargetWindow::OnClose::Close);
        gone = target.Window();
    }
    EXPECT_EQ(sys::SendCloseRequest(HandleOf(gone)), CloseRequestOutcome::Handled);
}

TEST(CloseRequest, MessagesSentToTheCallerAreHandledWhileItWaits) {
    // A window of the calling thread that the target calls back while it
    // handles the request; an unpumped wait would leave both stuck.
    static int callBacks = 0;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_APP) ++callBacks;
        return DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"AppCloserCallerClass";
    RegisterClassW(&windowClass);
    HWND caller = CreateWindowExW(0, L"AppCloserCallerClass", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    TargetWindow target(L"AppCloserCallBackClass", L"AppCloser Call Back", TargetWindow::OnClose::CallBackThenClose,
                        caller);

    CloseRequestOutcome outcome{};
    const DWORD took = TimeOf([&] { outcome = sys::SendCloseRequest(HandleOf(target.Window())); });
    EXPECT_EQ(outcome, CloseRequestOutcome::Handled);
    EXPECT_EQ(callBacks, 1);
    EXPECT_LT(took, 2000u);
    DestroyWindow(caller);
}

TEST(CloseRequest, ATargetAskingItsUserIsWaitedForBeyondTheHungThreshold) {
    TargetWindow target(L"AppCloserAskClass", L"AppCloser Ask", TargetWindow::OnClose::AskUserFirst);

    CloseRequestOutcome outcome{};
    const DWORD took = TimeOf([&] { outcome = sys::SendCloseRequest(HandleOf(target.Window())); });
    EXPECT_EQ(outcome, CloseRequestOutcome::Handled);
    EXPECT_GE(took, TargetWindow::kAskMilliseconds - 100);
    EXPECT_FALSE(IsWindow(target.Window()));
}

// A question that no one answers ends the wait at the bound; the request
// stays with the target, which handles it once its user answers.
TEST(CloseRequest, AQuestionNoOneAnswersIsGivenUpAtTheBound) {
    TargetWindow target(L"AppCloserQuestionClass", L"AppCloser Question", TargetWindow::OnClose::AskWithBox);
    std::vector<std::pair<std::int64_t, bool>> notes;
    sys::CloseRequestWait wait;
    wait.answerBound = 2000;
    wait.noteInterval = 500;
    wait.onPending = [&](std::int64_t waited, bool asks) { notes.emplace_back(waited, asks); };

    CloseRequestOutcome outcome{};
    const DWORD took = TimeOf([&] { outcome = sys::SendCloseRequest(HandleOf(target.Window()), wait); });
    EXPECT_EQ(outcome, CloseRequestOutcome::AsksItsUser);
    EXPECT_GE(took, 1900u);
    EXPECT_LT(took, 6000u);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], std::make_pair(std::int64_t{500}, true));
    EXPECT_EQ(notes[2].first, 1500);
    EXPECT_TRUE(IsWindow(target.Window())) << "nothing is ended";

    ASSERT_TRUE(target.AnswerQuestion());
    for (int waited = 0; waited < 100 && IsWindow(target.Window()); ++waited) Sleep(50);
    EXPECT_FALSE(IsWindow(target.Window()));
}

TEST(CloseRequest, ATargetThatWorksOnWithoutAQuestionIsGivenUpAtTheBoundToo) {
    TargetWindow target(L"AppCloserBusyClass", L"AppCloser Busy", TargetWindow::OnClose::AskUserFirst);
    sys::CloseRequestWait wait;
    wait.answerBound = 1000;
    EXPECT_EQ(sys::SendCloseRequest(HandleOf(target.Window()), wait), CloseRequestOutcome::Unanswered);
}

TEST(CloseRequest, ATargetThatStoppedAnsweringIsGivenUpOnceReportedHung) {
    TargetWindow target(L"AppCloserHungClass", L"AppCloser Hung", TargetWindow::OnClose::StopAnswering);

    CloseRequestOutcome outcome{};
    const DWORD took = TimeOf([&] { outcome = sys::SendCloseRequest(HandleOf(target.Window())); });
    EXPECT_EQ(outcome, CloseRequestOutcome::TargetHung);
    EXPECT_LT(took, 15000u);
    EXPECT_TRUE(IsHungAppWindow(target.Window()));

    // Once hung, later requests are given up at once, so a run of requests
    // to a hung window costs little more than the first.
    const DWORD again = TimeOf([&] { outcome = sys::SendCloseRequest(HandleOf(target.Window())); });
    EXPECT_EQ(outcome, CloseRequestOutcome::TargetHung);
    EXPECT_LT(again, 1000u);

    // The requests stay with the target: once it recovers it handles them.
    target.Release();
    for (int waited = 0; waited < 100 && target.CloseRequests() < 2; ++waited) Sleep(50);
    EXPECT_EQ(target.CloseRequests(), 2);
}

}  // namespace
