// The fake system must answer as the real one does where the program's
// behaviour depends on it: which window a lookup finds, how targets answer
// close requests, what the clock reads, what a probe finds, when a process
// ends and what a wait for it sees.
#include "sys/testing/fake_system.h"

#include <gtest/gtest.h>

#include "sys/pause.h"
#include "sys/process_watch.h"
#include "sys/session.h"
#include "sys/window_survey.h"

namespace {

using namespace sys::testing;
using sys::CloseRequestOutcome;
using sys::MutexProbeAnswer;

// The fake's windows, processes, mutexes, logs and clock are shared by all tests through free
// functions, so a Reset on both sides of each test keeps one from seeing what another left.
class FakeSystem : public ::testing::Test {
protected:
    FakeSystem() { Reset(); }
    ~FakeSystem() override { Reset(); }
};

TEST_F(FakeSystem, LookupsFindTheEarliestMatchByOneNameOnly) {
    const auto first = OpenWindow({"Notepad", "Untitled - Notepad"});
    const auto second = OpenWindow({"notepad", "Other"});
    const auto untitled = OpenWindow({"Hidden", ""});

    EXPECT_EQ(sys::FindWindowByClass("NOTEPAD"), first);
    EXPECT_EQ(sys::FindWindowByTitle("other"), second);
    EXPECT_FALSE(sys::FindWindowByClass("Untitled - Notepad"));
    EXPECT_FALSE(sys::FindWindowByTitle("Notepad"));
    EXPECT_FALSE(sys::FindWindowByClass(""));
    // An empty title matches the window that has none, whereas the empty class name above finds
    // nothing.
    EXPECT_EQ(sys::FindWindowByTitle(""), untitled);

    // With the first window gone, the same class name reaches the second, whose class differs only
    // in case.
    CloseWindow(first);
    EXPECT_EQ(sys::FindWindowByClass("Notepad"), second);
    // Six lookups before the window closed and one after; those that found nothing are logged too.
    // The log keeps the name as it was asked for, not as the window spells it.
    ASSERT_EQ(Lookups().size(), 7u);
    EXPECT_EQ(Lookups()[0].kind, LookupKind::ByClass);
    EXPECT_EQ(Lookups()[0].name, "NOTEPAD");
    EXPECT_EQ(Lookups()[0].found, first);
}

TEST_F(FakeSystem, TargetsAnswerCloseRequestsAsScripted) {
    const struct {
        CloseBehaviour behaviour;
        int requestsToClose;
        int openAfterRequests;  // requests after which the window is still open; -1: never closes
    } cases[] = {
        {CloseBehaviour::ClosesAtFirstRequest, 1, 0},
        {CloseBehaviour::ClosesAfterRequests, 3, 2},
        {CloseBehaviour::NeverCloses, 1, -1},
        {CloseBehaviour::StopsAnswering, 1, -1},
    };
    for (const auto& c : cases) {
        Reset();
        const auto window = OpenWindow({"Class", "Title", c.behaviour, c.requestsToClose});
        int requests = 0;
        // The limit of 10 ends the loop for windows that never close, and is therefore the count
        // expected of them below.
        while (IsWindowOpen(window) && requests < 10) {
            const auto outcome = sys::SendCloseRequest(window);
            EXPECT_EQ(outcome, c.behaviour == CloseBehaviour::StopsAnswering ? CloseRequestOutcome::TargetHung
                                                                             : CloseRequestOutcome::Handled);
            ++requests;
        }
        // A window that closes at its third request is still open after 2, so the loop sends 2 + 1
        // = 3.
        EXPECT_EQ(requests, c.openAfterRequests < 0 ? 10 : c.openAfterRequests + 1) << static_cast<int>(c.behaviour);
        EXPECT_EQ(CloseRequests().size(), static_cast<size_t>(requests));
    }
}

// Only pauses and the wait for a hung target move the clock; a request that is handled takes no
// time. Here the clock goes from 0 to 1000, then on by kHungTargetWait, then by another 1000.
TEST_F(FakeSystem, TheClockMovesOnlyWhereTheProgramWaits) {
    const auto normal = OpenWindow({"A", "", CloseBehaviour::NeverCloses});
    const auto hung = OpenWindow({"B", "", CloseBehaviour::StopsAnswering});

    sys::SendCloseRequest(normal);
    sys::Pause(1000);
    sys::SendCloseRequest(hung);
    sys::Pause(1000);
    sys::SendCloseRequest(normal);

    ASSERT_EQ(CloseRequests().size(), 3u);
    EXPECT_EQ(CloseRequests()[0].at, 0);
    // The log holds the time at which a request starts, so the wait for the hung target shows only
    // in the entries after it.
    EXPECT_EQ(CloseRequests()[1].at, 1000);
    EXPECT_EQ(CloseRequests()[2].at, 2000 + kHungTargetWait);
    EXPECT_EQ(CloseRequests()[1].window, hung);
    ASSERT_EQ(Pauses().size(), 2u);
    EXPECT_EQ(Pauses()[1].milliseconds, 1000u);
    EXPECT_EQ(Pauses()[1].at, 1000 + kHungTargetWait);
    EXPECT_EQ(Now(), 2000 + kHungTargetWait);
}

TEST_F(FakeSystem, ProbesAnswerFromTheMutexTable) {
    AddExistingMutex("Global\\Held");
    AddRefusedMutex("Global\\OtherUser");
    AddFailingMutex("Global\\Odd", 6);

    EXPECT_EQ(sys::ProbeMutex("Global\\Held").answer, MutexProbeAnswer::Exists);
    // The fake gives the codes of the real system: 183 is ERROR_ALREADY_EXISTS and 5 is
    // ERROR_ACCESS_DENIED.
    EXPECT_EQ(sys::ProbeMutex("Global\\Held").lastError, 183u);
    EXPECT_EQ(sys::ProbeMutex("Global\\OtherUser").answer, MutexProbeAnswer::Refused);
    EXPECT_EQ(sys::ProbeMutex("Global\\OtherUser").lastError, 5u);
    EXPECT_EQ(sys::ProbeMutex("Global\\Odd").answer, MutexProbeAnswer::Failed);
    EXPECT_EQ(sys::ProbeMutex("Global\\Odd").lastError, 6u);
    // Names are compared exactly, as the system does; a probe leaves nothing.
    EXPECT_EQ(sys::ProbeMutex("Global\\held").answer, MutexProbeAnswer::Absent);
    EXPECT_EQ(sys::ProbeMutex("Global\\held").answer, MutexProbeAnswer::Absent);
    // Two probes for each of the three prepared names and two for the lower-case one make 8.
    EXPECT_EQ(Probes().size(), 8u);
    EXPECT_EQ(Probes()[0].name, "Global\\Held");
}

TEST_F(FakeSystem, ProcessesEndAsScriptedOnceTheirLastWindowHasGone) {
    const struct {
        const char* what;
        FakeProcess script;
        // Expected of a wait of 0 ms right after the second window closed.
        bool endedWhenWindowGoes;
        bool endedAfterWaiting;  // 3000 ms
    } cases[] = {
        {"with its windows", {7}, true, true},
        {"2 s later", {7, ProcessEnd::Later, 2000}, false, true},
        {"5 s later", {7, ProcessEnd::Later, 5000}, false, false},
        {"never", {7, ProcessEnd::Never}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        AddProcess(c.script);
        // The last field ties both windows to process 7, so closing one of them must not end it.
        const auto main = OpenWindow({"Main", "", CloseBehaviour::ClosesAtFirstRequest, 1, 7});
        const auto second = OpenWindow({"Second", "", CloseBehaviour::ClosesAtFirstRequest, 1, 7});
        // Opened while the process still runs; once it has ended, Open would fail, as the next
        // test shows.
        const sys::WatchedProcess process = sys::WatchedProcess::Open(sys::ProcessIdOfWindow(main));
        ASSERT_TRUE(process.Watched());
        EXPECT_EQ(process.Id(), 7u);

        sys::SendCloseRequest(main);
        EXPECT_TRUE(IsProcessRunning(7)) << "it still has a window";
        EXPECT_FALSE(process.WaitForEnd(0));
        sys::SendCloseRequest(second);
        // A wait of 0 only looks and leaves the clock alone, so a process due 2000 ms later still
        // reads as running.
        EXPECT_EQ(process.WaitForEnd(0), c.endedWhenWindowGoes);
        // The delay counts from the closing of the last window. A process due after 2000 ms ends
        // within these 3000 and stops the clock at 2000; one due after 5000 still runs when the
        // clock reads 3000.
        EXPECT_EQ(process.WaitForEnd(3000), c.endedAfterWaiting);
        EXPECT_EQ(IsProcessRunning(7), !c.endedAfterWaiting);
        // A wait ends when the process does, or when its time is over.
        EXPECT_EQ(Now(), c.endedAfterWaiting ? c.script.endsAfter : 3000);
        // Waits of 0 ms are logged as well, so each row leaves three entries.
        ASSERT_EQ(Waits().size(), 3u);
        EXPECT_EQ(Waits()[2].milliseconds, 3000u);
        EXPECT_EQ(Waits()[2].ended, c.endedAfterWaiting);
    }
}

TEST_F(FakeSystem, AProcessOpensForWaitingOnlyWhileItRunsAndWhereTheSystemLetsIt) {
    // The last field is the system code with which opening this process is refused.
    AddProcess({7, ProcessEnd::Never, 0, 5});
    OpenWindow({"Other user's", "", CloseBehaviour::ClosesAtFirstRequest, 1, 7});
    const sys::WatchedProcess refused = sys::WatchedProcess::Open(7);
    EXPECT_FALSE(refused.Watched());
    EXPECT_EQ(refused.SystemCode(), 5u);
    EXPECT_FALSE(refused.WaitForEnd(1000)) << "a process not watched never reads as ended";
    EXPECT_EQ(Now(), 0) << "and is not waited for";

    // 87 is ERROR_INVALID_PARAMETER, which Windows gives for a process id that nobody has.
    EXPECT_EQ(sys::WatchedProcess::Open(99).SystemCode(), 87u) << "no such process";
    // Ends even a process scripted never to end. From then on the missing process decides the
    // answer, so the code turns from the scripted 5 to 87.
    EndProcess(7);
    EXPECT_FALSE(IsProcessRunning(7));
    EXPECT_EQ(sys::WatchedProcess::Open(7).SystemCode(), 87u) << "it has ended";
    EXPECT_TRUE(Lookups().empty());
}

TEST_F(FakeSystem, AMutexHeldByAProcessGoesWhenItEnds) {
    AddProcess({7, ProcessEnd::Never});
    // The second argument names the process that holds the mutex; the refused mutex below has no
    // such holder and so outlasts the end of process 7.
    AddExistingMutex("Global\\Held", 7);
    AddRefusedMutex("Global\\Elsewhere");
    EXPECT_EQ(sys::ProbeMutex("Global\\Held").answer, MutexProbeAnswer::Exists);
    EndProcess(7);
    EXPECT_EQ(sys::ProbeMutex("Global\\Held").answer, MutexProbeAnswer::Absent);
    EXPECT_EQ(sys::ProbeMutex("Global\\Elsewhere").answer, MutexProbeAnswer::Refused);
}

TEST_F(FakeSystem, TheSurveyCountsAProcesssVisibleWindowsAndFindsWindowsOfAClass) {
    const auto main = OpenWindow({"Main", "", {}, 1, 7, "seven.exe"});
    OpenWindow({"main", "", {}, 1, 8, "eight.exe"});
    FakeWindow hidden{"Main", "", {}, 1, 7};
    // A hidden window is left out of the visible count but is still found by its class.
    hidden.visible = false;
    OpenWindow(hidden);
    OpenWindow({"Toolbox", "", {}, 1, 7});

    // Process 7 has three windows, of which one is hidden: 2 count, and 1 is left when main is
    // excluded.
    EXPECT_EQ(sys::CountVisibleWindowsOfProcess(7), 2);
    EXPECT_EQ(sys::CountVisibleWindowsOfProcess(7, main), 1);
    EXPECT_EQ(sys::CountVisibleWindowsOfProcess(9), 0);
    const auto windows = sys::WindowsOfClass("MAIN");
    // Main, the lower-case "main" of process 8 and the hidden window, in the order in which they
    // were opened.
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0].handle, main);
    EXPECT_EQ(windows[1].imageName, "eight.exe");
    EXPECT_TRUE(sys::WindowsOfClass("").empty());
}

TEST_F(FakeSystem, TheSessionIsOneUnlessSet) {
    EXPECT_EQ(sys::SessionOfThisProcess(), 1u);
    SetSession(0);
    EXPECT_EQ(sys::SessionOfThisProcess(), 0u);
    Reset();
    EXPECT_EQ(sys::SessionOfThisProcess(), 1u);
}

}  // namespace
