// The fake system must answer as the real one does where the program's
// behaviour depends on it: which window a lookup finds, how targets answer
// close requests, what the clock reads, what a probe finds.
#include "sys/testing/fake_system.h"

#include <gtest/gtest.h>

#include "sys/pause.h"

namespace {

using namespace sys::testing;
using sys::CloseRequestOutcome;
using sys::MutexProbeAnswer;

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
    EXPECT_EQ(sys::FindWindowByTitle(""), untitled);

    CloseWindow(first);
    EXPECT_EQ(sys::FindWindowByClass("Notepad"), second);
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
        while (IsWindowOpen(window) && requests < 10) {
            const auto outcome = sys::SendCloseRequest(window);
            EXPECT_EQ(outcome, c.behaviour == CloseBehaviour::StopsAnswering ? CloseRequestOutcome::TargetHung
                                                                             : CloseRequestOutcome::Handled);
            ++requests;
        }
        EXPECT_EQ(requests, c.openAfterRequests < 0 ? 10 : c.openAfterRequests + 1) << static_cast<int>(c.behaviour);
        EXPECT_EQ(CloseRequests().size(), static_cast<size_t>(requests));
    }
}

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
    EXPECT_EQ(sys::ProbeMutex("Global\\Held").lastError, 183u);
    EXPECT_EQ(sys::ProbeMutex("Global\\OtherUser").answer, MutexProbeAnswer::Refused);
    EXPECT_EQ(sys::ProbeMutex("Global\\OtherUser").lastError, 5u);
    EXPECT_EQ(sys::ProbeMutex("Global\\Odd").answer, MutexProbeAnswer::Failed);
    EXPECT_EQ(sys::ProbeMutex("Global\\Odd").lastError, 6u);
    // Names are compared exactly, as the system does; a probe leaves nothing.
    EXPECT_EQ(sys::ProbeMutex("Global\\held").answer, MutexProbeAnswer::Absent);
    EXPECT_EQ(sys::ProbeMutex("Global\\held").answer, MutexProbeAnswer::Absent);
    EXPECT_EQ(Probes().size(), 8u);
    EXPECT_EQ(Probes()[0].name, "Global\\Held");
}

}  // namespace
