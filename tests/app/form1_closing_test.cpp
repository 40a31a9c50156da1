// Closing one application: the mutex probe, the close requests with their
// pauses (recorded by the fake clock, never slept), and the reports.
#include "app/close_policy.h"
#include "tests/app/form1_fixture.h"

namespace apptest {
namespace {

using app::kMaxCloseRequests;
using app::kPauseAfterCloseRequest;
// Scripts list rows, windows and mutexes in the in-memory system, runs the whole program once and
// reads back what it did: probes, lookups, close requests, pauses and boxes. The desktop has to be
// scripted before Run() and the records read after it. A table of cases calls StartCase() first in
// each round, because it clears what the round before scripted and recorded. Times come from the
// fake clock, so they are compared exactly. The cases that expect a box also expect exit code 0.
constexpr size_t kRequests = kMaxCloseRequests;

using sys::testing::CloseBehaviour;
using sys::testing::FakeWindow;
using sys::testing::LookupKind;
using ui::testing::BoxKind;

std::vector<std::int64_t> RequestTimes() {
    std::vector<std::int64_t> times;
    for (const auto& request : sys::testing::CloseRequests()) times.push_back(request.at);
    return times;
}

// One request after each pause.
std::vector<std::int64_t> OnePauseApart(int count) {
    std::vector<std::int64_t> times;
    // The first request goes out at time 0, with no pause before it: for a count of 3 and a pause
    // of P the times are 0, P and 2P. The cast widens the pause before the multiplication.
    for (int i = 0; i < count; ++i) times.push_back(static_cast<std::int64_t>(kPauseAfterCloseRequest) * i);
    return times;
}

TEST_F(Form1Run, AnApplicationNotRunningIsLeftAlone) {
    WriteRows("Editor,EditorClass,editor\r\n");
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(sys::testing::Probes().size(), 1u);
    // The mutex is probed although no window is open; an absent mutex and no window together end
    // the row without a request or a pause.
    EXPECT_EQ(sys::testing::Probes()[0].answer, sys::MutexProbeAnswer::Absent);
    EXPECT_TRUE(sys::testing::CloseRequests().empty());
    EXPECT_TRUE(sys::testing::Pauses().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Form1Run, AskedUntilItsWindowIsGoneOneSecondApart) {
    const struct {
        const char* what;
        FakeWindow window;
        // Also the expected number of pauses, since the request that closes the window is followed
        // by one too: 3 requests at 0, P and 2P give 3 pauses.
        size_t requests;
    } cases[] = {
        {"closes at the first request", FakeWindow{"EditorClass", "Editor"}, 1},
        {"closes at the third", FakeWindow{"EditorClass", "Editor", CloseBehaviour::ClosesAfterRequests, 3}, 3},
        {"closes at the last",
         FakeWindow{"EditorClass", "Editor", CloseBehaviour::ClosesAfterRequests, kMaxCloseRequests}, kRequests},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset the requests of the cases would add up, and the second case would see
        // 1 + 3.
        StartCase();
        WriteRows("Editor,EditorClass,editor\r\n");
        const sys::WindowHandle window = sys::testing::OpenWindow(c.window);

        EXPECT_EQ(Run(), 1);

        EXPECT_EQ(RequestTimes(), OnePauseApart(static_cast<int>(c.requests)));
        for (const auto& request : sys::testing::CloseRequests()) EXPECT_EQ(request.window, window);
        ASSERT_EQ(sys::testing::Pauses().size(), c.requests) << "a pause after every request";
        for (const auto& pause : sys::testing::Pauses()) EXPECT_EQ(pause.milliseconds, kPauseAfterCloseRequest);
        EXPECT_FALSE(sys::testing::IsWindowOpen(window));
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(Form1Run, ReportsAWindowStillThereAfterTenRequests) {
    WriteRows("Stubborn Viewer,ViewerClass,viewer\r\n");
    sys::testing::OpenWindow(FakeWindow{"ViewerClass", "Viewer", CloseBehaviour::NeverCloses});

    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(RequestTimes(), OnePauseApart(kMaxCloseRequests));
    EXPECT_EQ(sys::testing::Pauses().size(), kRequests);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(Boxes()[0].title, ui::Utf8Text("エラー"));
    EXPECT_EQ(Boxes()[0].text, StillOpen("Stubborn Viewer"));
    // With N requests the last goes out at (N - 1) * P and its pause ends at N * P, which is when
    // the look that decides about the box has to happen.
    const auto& lastLook = sys::testing::Lookups().back();
    EXPECT_EQ(lastLook.kind, LookupKind::ByClass);
    EXPECT_EQ(lastLook.at, static_cast<std::int64_t>(kPauseAfterCloseRequest) * kMaxCloseRequests)
        << "after the last pause";
    // A message box runs a message loop of its own, so a timer still enabled could fire again
    // while the box is open.
    EXPECT_EQ(ui::testing::TimerTicks(), 1) << "the walk started again inside its own box";
}

TEST_F(Form1Run, AWindowFoundOnlyByItsTitleIsAskedButNotReported) {
    WriteRows("Titled,Some Title,titled\r\n");
    // The row's CLASSNAME value equals this window's title and not its class, so the lookup by
    // title is what finds it. It never closes, and still the run is expected to return 1.
    sys::testing::OpenWindow(FakeWindow{"OtherClass", "Some Title", CloseBehaviour::NeverCloses});

    EXPECT_EQ(Run(), 1);

    EXPECT_EQ(RequestTimes(), OnePauseApart(kMaxCloseRequests));
    EXPECT_TRUE(Boxes().empty()) << "the last look goes by class name only";
    EXPECT_TRUE(sys::testing::Waits().empty()) << "nor is its program waited for";
}

TEST_F(Form1Run, SeveralWindowsOfTheClassShareTheRequests) {
    WriteRows("Editor,EditorClass,editor\r\n");
    // This window closes at its first request, the default behaviour of FakeWindow, and so leaves
    // the other as the next one found.
    const sys::WindowHandle first = sys::testing::OpenWindow(FakeWindow{"EditorClass", "One"});
    const sys::WindowHandle second =
        sys::testing::OpenWindow(FakeWindow{"EditorClass", "Two", CloseBehaviour::NeverCloses});

    EXPECT_EQ(Run(), 0);

    // The limit belongs to the row and not to the window: one request goes to the first window and
    // the remaining kRequests - 1 to the second, which does not get a full set of its own.
    ASSERT_EQ(sys::testing::CloseRequests().size(), kRequests);
    EXPECT_EQ(sys::testing::CloseRequests()[0].window, first);
    for (size_t i = 1; i < kRequests; ++i) EXPECT_EQ(sys::testing::CloseRequests()[i].window, second);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, StillOpen("Editor"));
}

TEST_F(Form1Run, AnApplicationHeldByAnotherUserIsReportedWithoutARequest) {
    // A mutex that exists and one that refuses access both mean that the application is held. With
    // no window on this desktop there is nothing to ask, so the row goes straight to its box.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "mutex refused" : "mutex exists");
        StartCase();
        WriteRows("Ledger,LedgerClass,ledger\r\n");
        if (refused) {
            sys::testing::AddRefusedMutex("Global\\ledger");
        } else {
            sys::testing::AddExistingMutex("Global\\ledger");
        }

        EXPECT_EQ(Run(), 0);

        EXPECT_TRUE(sys::testing::CloseRequests().empty());
        EXPECT_TRUE(sys::testing::Pauses().empty());
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].kind, BoxKind::Error);
        EXPECT_EQ(Boxes()[0].text, HeldByAnotherUser("Ledger"));
    }
}

TEST_F(Form1Run, AHeldApplicationWithAWindowHereIsClosedAsUsual) {
    const struct {
        const char* what;
        FakeWindow window;
    } cases[] = {{"found by class", FakeWindow{"MailerClass", "Mailer"}},
                 {"found by title", FakeWindow{"OtherClass", "MailerClass"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        // The prefix is already in the row here, and it must not be added a second time.
        WriteRows("Mailer,MailerClass,Global\\mailer\r\n");
        // Held by the program of the window, which ends with it.
        sys::testing::AddExistingMutex("Global\\mailer", c.window.processId);
        // The mutex is tied to this window's process. Once the request closes the window and the
        // process ends, the mutex is gone as well, so the row counts as closed and not as held by
        // another user.
        const sys::WindowHandle window = sys::testing::OpenWindow(c.window);

        EXPECT_EQ(Run(), 1);

        ASSERT_EQ(sys::testing::CloseRequests().size(), 1u);
        EXPECT_EQ(sys::testing::CloseRequests()[0].window, window);
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(Form1Run, AProbeThatFailsOtherwiseCountsAsNotHeld) {
    WriteRows("Editor,EditorClass,editor\r\n");
    sys::testing::AddFailingMutex("Global\\editor", 123);  // ERROR_INVALID_NAME
    // The open window shows that the row is still worked through after the failed probe: it gets
    // its request, and the failure brings no box.
    sys::testing::OpenWindow(FakeWindow{"EditorClass", "Editor"});

    EXPECT_EQ(Run(), 1);

    EXPECT_EQ(sys::testing::CloseRequests().size(), 1u);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Form1Run, ATargetThatStopsAnsweringDoesNotHoldTheRun) {
    WriteRows("Frozen,FrozenClass,frozen\r\nEditor,EditorClass,editor\r\n");
    sys::testing::OpenWindow(FakeWindow{"FrozenClass", "Frozen", CloseBehaviour::StopsAnswering});
    const sys::WindowHandle editor = sys::testing::OpenWindow(FakeWindow{"EditorClass", "Editor"});

    // One row that fails is enough for exit code 0, although the row after it closes its window.
    EXPECT_EQ(Run(), 0);

    const auto& requests = sys::testing::CloseRequests();
    ASSERT_EQ(requests.size(), kRequests + 1) << "all to the frozen target, then the next row";
    for (size_t i = 0; i < kRequests; ++i) EXPECT_EQ(requests[i].outcome, sys::CloseRequestOutcome::TargetHung);
    EXPECT_EQ(requests[kRequests].window, editor);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, StillOpen("Frozen"));
}

TEST_F(Form1Run, AnEmptyClassNameFindsNoWindow) {
    // Untitled windows are many (hidden helper windows of any program); none
    // of them is the listed application.
    WriteRows("Nameless,,nameless\r\n");
    // A lookup by title with an empty name would match this window, so that lookup must not be
    // made when the class name is empty.
    const sys::WindowHandle untitled =
        sys::testing::OpenWindow(FakeWindow{"HelperClass", "", CloseBehaviour::NeverCloses});
    // Makes the outcome visible: held and without a window, the row ends in the box for another
    // user.
    sys::testing::AddExistingMutex("Global\\nameless");

    EXPECT_EQ(Run(), 0);

    EXPECT_TRUE(sys::testing::CloseRequests().empty());
    EXPECT_TRUE(sys::testing::IsWindowOpen(untitled));
    for (const auto& look : sys::testing::Lookups()) {
        EXPECT_EQ(look.kind, LookupKind::ByClass);
        EXPECT_EQ(look.name, "");
    }
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, HeldByAnotherUser("Nameless"));
}

TEST_F(Form1Run, TwoRowsWithTheSameMutexAreProbedIndependently) {
    WriteRows("Editor,EditorClass,shared\r\nViewer,ViewerClass,Global\\shared\r\n");
    EXPECT_EQ(Run(), 1);
    // The first row gets the prefix added and the second brings it along, so both probe the same
    // name; the second probe is still made and not answered from the first.
    ASSERT_EQ(sys::testing::Probes().size(), 2u);
    for (const auto& probe : sys::testing::Probes()) {
        EXPECT_EQ(probe.name, "Global\\shared");
        EXPECT_EQ(probe.answer, sys::MutexProbeAnswer::Absent);
    }
}

TEST_F(Form1Run, JapaneseNamesPassUnchangedToTheSystemAndTheBoxes) {
    // Shift-JIS "表計算" (its first character ends in the byte of a
    // backslash) as application and class name.
    rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis);
    const std::string name = "\x95\x5C\x8C\x76\x8E\x5A";
    // The row spells the prefix in lower case and the mutex below has it as Global\; both must be
    // taken for the same mutex, or the box would not appear.
    WriteRows(name + "," + name + ",global\\" + name + "\r\n");
    sys::testing::AddExistingMutex("Global\\" + name);

    EXPECT_EQ(Run(), 0);

    ASSERT_FALSE(sys::testing::Lookups().empty());
    EXPECT_EQ(sys::testing::Lookups()[0].name, name);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, HeldByAnotherUser(name));
    EXPECT_EQ(ui::testing::PanelRepaints(app::Form1->Panel1),
              std::vector<ui::DisplayText>{ui::AnsiText(name) + ui::Utf8Text("を終了しています。")});
}

}  // namespace
}  // namespace apptest
