// The real program under Wine: each case gives it a list file and target
// applications, lets it run to its end, and checks what a person and the
// caller would see: the close requests each target got and when, the message
// boxes, the exit code, and the list file left as it was.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/driver/appcloser_cases.h"
#include "tests/e2e/driver/scenario_pool.h"

namespace e2e {
namespace {

// Starts a program of one window or none: well within this limit.
const double kQuickRunSeconds = 15.0;

// A default scenario brings neither a list nor targets; the program must take a missing list as
// nothing to do.
const std::string kNoList = RegisterScenario("AppCloser.EndsAtOnceWithNothingToClose", [] { return Scenario{}; });
const std::string kHeaderOnly = RegisterScenario("AppCloser.EndsAtOnceWithNothingToClose", [] {
    // A header line without CR LF: a written list would end it with one.
    return WithList("APPLICATIONNAME,CLASSNAME,MUTEX");
});

TEST(AppCloser, EndsAtOnceWithNothingToClose) {
    // Both runs must look the same from outside. An unclean first run ends the test before the
    // second is looked at.
    for (const std::string& key : {kNoList, kHeaderOnly}) {
        const RunRecord& run = AwaitScenario(key);
        SCOPED_TRACE(Describe(run));
        ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
        // Exit code 1 says that no failure was met, not that something was closed; 0 is left after
        // a failure was reported.
        EXPECT_EQ(run.exit_code, 1u);
        EXPECT_TRUE(run.dialogs.empty());
        EXPECT_LT(run.Seconds(), kQuickRunSeconds);
    }
}

const std::string kClosesAtFirst = RegisterScenario("AppCloser.ClosesTargetAtFirstRequest", [] {
    Scenario scenario = WithList(ListFile({{"Editor", Ascii(UniqueName(L"first")), "editor"}}));
    // No one holds the listed mutex "editor" here, so the window alone leads the program to this
    // target.
    scenario.targets = {WindowTarget("editor", UniqueName(L"first"), L"closes")};
    return scenario;
});

TEST(AppCloser, ClosesTargetAtFirstRequest) {
    const RunRecord& run = AwaitScenario(kClosesAtFirst);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const TargetRecord& editor = run.Target("editor");
    ASSERT_EQ(editor.requests.size(), 1u);
    EXPECT_TRUE(editor.Closed());
    // The pause follows the request even when the window goes at once, so the run cannot end
    // sooner than one pause after it.
    EXPECT_GE(run.ended - editor.requests[0], kShortestPause) << "no pause after the request";
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(run.exit_code, 1u);
}

const std::string kAfterThree = RegisterScenario("AppCloser.KeepsAskingUntilTargetCloses", [] {
    Scenario scenario = WithList(ListFile({{"Slow", Ascii(UniqueName(L"third")), "slow"}}));
    // This target gives way at its third request, so two looks must find it still open and lead to
    // another request.
    scenario.targets = {WindowTarget("slow", UniqueName(L"third"), L"after:3")};
    scenario.expected_seconds = 5;
    return scenario;
});

TEST(AppCloser, KeepsAskingUntilTargetCloses) {
    const RunRecord& run = AwaitScenario(kAfterThree);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const TargetRecord& slow = run.Target("slow");
    EXPECT_EQ(slow.requests.size(), 3u);
    // Counting alone would pass three requests sent in one burst; the spacing shows that the
    // program gave the target its time after each.
    ExpectOnePauseApart(slow.requests);
    EXPECT_TRUE(slow.Closed());
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(run.exit_code, 1u);
}

const std::string kNeverCloses = RegisterScenario("AppCloser.ReportsTargetThatNeverCloses", [] {
    Scenario scenario = WithList(ListFile({{"Stubborn Viewer", Ascii(UniqueName(L"never")), "viewer"}}));
    scenario.targets = {WindowTarget("viewer", UniqueName(L"never"), L"never")};
    // The box is dismissed with Escape here and with Enter in the held case below; the exit code
    // must be 0 after either.
    scenario.answer = L"escape";
    scenario.expected_seconds = kSecondsOfAllRequests;
    return scenario;
});

TEST(AppCloser, ReportsTargetThatNeverCloses) {
    const RunRecord& run = AwaitScenario(kNeverCloses);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const TargetRecord& viewer = run.Target("viewer");
    // The count must be fatal when wrong, since back() below needs at least one request.
    ASSERT_EQ(viewer.requests.size(), kRequests);
    ExpectOnePauseApart(viewer.requests);
    ASSERT_EQ(run.dialogs.size(), 1u);
    ExpectFailureDialog(run.dialogs[0], std::string("Stubborn Viewer") + kStillOpenSuffix);
    // The last request gets its pause like the others, and only then is the window looked for
    // again and reported.
    EXPECT_GE(run.dialogs[0].time - viewer.requests.back(), kShortestPause) << "no pause after the last request";
    EXPECT_FALSE(viewer.Closed());
    EXPECT_EQ(run.exit_code, 0u);
}

const std::string kTitleOnly = RegisterScenario("AppCloser.WindowFoundOnlyByTitleIsNotReported", [] {
    // The listed class name is the window's title; its class is another.
    Scenario scenario = WithList(ListFile({{"Titled", Ascii(UniqueName(L"title")), "titled"}}));
    // The class differs from the listed name, so a search by class finds nothing and the title set
    // below is the only way to this window.
    TargetSetup target = WindowTarget("titled", UniqueName(L"title-class"), L"never");
    target.title = UniqueName(L"title");
    scenario.targets = {target};
    scenario.expected_seconds = kSecondsOfAllRequests;
    return scenario;
});

TEST(AppCloser, WindowFoundOnlyByTitleIsNotReported) {
    const RunRecord& run = AwaitScenario(kTitleOnly);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const TargetRecord& titled = run.Target("titled");
    // Found by title, the window gets every request that one found by class would get.
    EXPECT_EQ(titled.requests.size(), kRequests);
    ExpectOnePauseApart(titled.requests);
    EXPECT_TRUE(run.dialogs.empty()) << "the last look goes by class name only";
    // The window is still open, yet the run counts as a success: the last look does not find it by
    // class, so no failure is recorded.
    EXPECT_EQ(run.exit_code, 1u);
}

const std::string kHeldElsewhere = RegisterScenario("AppCloser.ReportsApplicationHeldByAnotherUser", [] {
    Scenario scenario = WithList(ListFile({{"Ledger", Ascii(UniqueName(L"held")), Ascii(UniqueName(L"held-mutex"))}}));
    scenario.targets = {MutexOnlyTarget("ledger", UniqueName(L"held-mutex"))};
    scenario.answer = L"enter";
    return scenario;
});

TEST(AppCloser, ReportsApplicationHeldByAnotherUser) {
    const RunRecord& run = AwaitScenario(kHeldElsewhere);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    ASSERT_EQ(run.dialogs.size(), 1u);
    ExpectFailureDialog(run.dialogs[0], std::string("Ledger") + kHeldByAnotherUserSuffix);
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_LT(run.Seconds(), kQuickRunSeconds) << "no close request and no pause for it";
}

// The progress window, seen while the failure box of that case is up.
TEST(AppCloser, ShowsProgressWindow) {
    // Takes the record of the run registered for the test above instead of starting one of its
    // own. That run's box holds the program up, so its progress window can be seen meanwhile.
    const RunRecord& run = AwaitScenario(kHeldElsewhere);
    SCOPED_TRACE(Describe(run));
    ASSERT_EQ(run.harness_error, "");
    // Points into the run's own list of windows, which outlives the loop. The titles are gathered
    // as well, so that a failure tells which windows were there instead.
    const WindowRecord* form = nullptr;
    std::string seen;
    for (const WindowRecord& window : run.windows) {
        seen += " \"" + window.title + "\"";
        if (window.title == "アプリケーション終了処理中...") form = &window;
    }
    ASSERT_NE(form, nullptr) << "windows seen:" << seen;
    EXPECT_EQ(form->client_width, 280);
    EXPECT_EQ(form->client_height, 105);
    EXPECT_TRUE(form->topmost);
    EXPECT_TRUE(form->tool_window);
    // The offsets carry a sign, so the limit holds to both sides: -20 passes and 21 does not.
    EXPECT_LE(std::abs(form->offset_x), 20);
    EXPECT_LE(std::abs(form->offset_y), 20);
}

const std::string kPrefixedMutex = RegisterScenario("AppCloser.ProbesSystemWideMutexWhateverPrefix", [] {
    // "global\" in the list names the same system-wide mutex as no prefix.
    Scenario scenario = WithList(
        ListFile({{"Prefixed", Ascii(UniqueName(L"prefixed")), "global\\" + Ascii(UniqueName(L"prefixed-mutex"))}}));
    // The target gets the bare name while the row has the prefix in small letters. A probe that
    // put its own prefix before the listed one would ask for a different mutex, find none, and
    // report nothing.
    scenario.targets = {MutexOnlyTarget("prefixed", UniqueName(L"prefixed-mutex"))};
    return scenario;
});

TEST(AppCloser, ProbesSystemWideMutexWhateverPrefix) {
    const RunRecord& run = AwaitScenario(kPrefixedMutex);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    ASSERT_EQ(run.dialogs.size(), 1u);
    ExpectFailureDialog(run.dialogs[0], std::string("Prefixed") + kHeldByAnotherUserSuffix);
    EXPECT_EQ(run.exit_code, 0u);
}

const std::string kHeldHere = RegisterScenario("AppCloser.ClosesHeldApplicationWithWindowHere", [] {
    Scenario scenario = WithList(ListFile({{"Mailer", Ascii(UniqueName(L"here")), Ascii(UniqueName(L"here-mutex"))}}));
    TargetSetup target = WindowTarget("mailer", UniqueName(L"here"), L"closes");
    // Mutex and window belong to the same application here. The held mutex alone would lead to the
    // report of another user; the window found must take precedence and be asked to close.
    target.mutex = L"Global\\" + UniqueName(L"here-mutex");
    scenario.targets = {target};
    return scenario;
});

TEST(AppCloser, ClosesHeldApplicationWithWindowHere) {
    const RunRecord& run = AwaitScenario(kHeldHere);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    // One request and no box: the mutex that exists changes nothing once a window is found.
    EXPECT_EQ(run.Target("mailer").requests.size(), 1u);
    EXPECT_TRUE(run.Target("mailer").Closed());
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(run.exit_code, 1u);
}

const std::string kEmptyClassName = RegisterScenario("AppCloser.EmptyClassNameAsksNoUntitledWindow", [] {
    // A row without class name, whose application runs under another user,
    // beside an untitled window of some other program.
    Scenario scenario = WithList(ListFile({{"Nameless", "", Ascii(UniqueName(L"nameless-mutex"))}}));
    TargetSetup untitled = WindowTarget("untitled", UniqueName(L"untitled"), L"never");
    // WindowTarget gives a window a title made from its class name, so it has to be emptied here.
    // A search by title for the row's empty name would then hit this window.
    untitled.title = L"";
    // The first target makes the row's mutex exist, the second is the bystander. Without the mutex
    // the row would end silently, and the test could not tell that it was handled at all.
    scenario.targets = {MutexOnlyTarget("nameless", UniqueName(L"nameless-mutex")), untitled};
    return scenario;
});

TEST(AppCloser, EmptyClassNameAsksNoUntitledWindow) {
    const RunRecord& run = AwaitScenario(kEmptyClassName);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_TRUE(run.Target("untitled").requests.empty()) << "an empty name is no title to look for";
    ASSERT_EQ(run.dialogs.size(), 1u);
    ExpectFailureDialog(run.dialogs[0], std::string("Nameless") + kHeldByAnotherUserSuffix);
    EXPECT_EQ(run.exit_code, 0u);
}

const std::string kUnknownColumn = RegisterScenario("AppCloser.ShowsTableErrorInPlainBox", [] {
    Scenario scenario = WithList(ListFile({{"Editor", Ascii(UniqueName(L"unknown-column")), "editor,extra"}},
                                          "APPLICATIONNAME,CLASSNAME,MUTEX,BOGUS"));
    // This target would close at the first request, so a program that went on to the row in spite
    // of the bad header would leave a request in its log.
    scenario.targets = {WindowTarget("editor", UniqueName(L"unknown-column"), L"closes")};
    return scenario;
});

TEST(AppCloser, ShowsTableErrorInPlainBox) {
    const RunRecord& run = AwaitScenario(kUnknownColumn);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const std::string program = Ascii(run.program);
    const std::string list_file = program.substr(0, program.rfind('.')) + ".dat";
    ASSERT_EQ(run.dialogs.size(), 1u);
    const DialogRecord& box = run.dialogs[0];
    EXPECT_EQ(box.title, "appcloser") << "the executable's name up to its first period";
    EXPECT_EQ(box.text,
              list_file + ": line 1: ProcessCsvHeaderRow: Field BOGUS found in file, but not in field definitions");
    // Unlike the boxes for a failed row, which ExpectFailureDialog checks, this one has no icon.
    EXPECT_EQ(box.icon, "none");
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(run.Target("editor").requests.empty()) << "no row is handled after a table error";
    EXPECT_EQ(run.exit_code, 0u) << "nothing was closed: the caller must not go on";
}

const std::string kHangs = RegisterScenario("AppCloser.DoesNotWaitForeverOnTargetThatStopsAnswering", [] {
    Scenario scenario = WithList(ListFile({{"Frozen", Ascii(UniqueName(L"hangs")), "frozen"}}));
    scenario.targets = {WindowTarget("frozen", UniqueName(L"hangs"), L"hangs")};
    // Each request waits until the system calls the target hung.
    scenario.run_limit_ms = app::kMaxCloseRequests * (app::kHungRequestAllowance + app::kPauseAfterCloseRequest) +
                            app::kWaitForProgramEnd + kRunOverhead;
    scenario.expected_seconds = 60;
    return scenario;
});

TEST(AppCloser, DoesNotWaitForeverOnTargetThatStopsAnswering) {
    const RunRecord& run = AwaitScenario(kHangs);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    // Only the first request is certain: how many more fit in depends on how long the program
    // waits on each unanswered one.
    EXPECT_GE(run.Target("frozen").requests.size(), 1u);
    ASSERT_EQ(run.dialogs.size(), 1u) << "its window is still there at the end";
    ExpectFailureDialog(run.dialogs[0], std::string("Frozen") + kStillOpenSuffix);
    EXPECT_EQ(run.exit_code, 0u);
}

// Longer than any wait that a program would bound a silent target by.
const int kAnswerDelayMs = 8000;

const std::string kAsks = RegisterScenario("AppCloser.WaitsForTargetThatAsksItsUser", [] {
    Scenario scenario = WithList(ListFile({{"Notes", Ascii(UniqueName(L"asks")), "notes"}}));
    // The behaviour carries the delay in milliseconds: here it reads "asks:8000".
    scenario.targets = {WindowTarget("notes", UniqueName(L"asks"), L"asks:" + std::to_wstring(kAnswerDelayMs))};
    // The 8 s of the open question plus 3 s for starting, the pause and the end.
    scenario.expected_seconds = 11;
    return scenario;
});

TEST(AppCloser, WaitsForTargetThatAsksItsUser) {
    const RunRecord& run = AwaitScenario(kAsks);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const TargetRecord& notes = run.Target("notes");
    // The target is busy with its question but not silent, so the program must stay with the first
    // request for the whole 8 s and not count it as failed.
    EXPECT_EQ(notes.requests.size(), 1u) << "a second request came while the question was open";
    EXPECT_TRUE(notes.Time("answered").has_value());
    EXPECT_TRUE(notes.Closed());
    // Seconds() is in seconds and the delay in milliseconds; 8000 / 1000.0 gives the 8.0 s that
    // the run must last at least.
    EXPECT_GE(run.Seconds(), kAnswerDelayMs / 1000.0);
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(run.exit_code, 1u);
}

const std::string kRowsInOrder = RegisterScenario("AppCloser.HandlesRowsOneAfterAnother", [] {
    // A failing row, then an application listed twice.
    Scenario scenario =
        WithList(ListFile({{"Ledger", Ascii(UniqueName(L"order-held")), Ascii(UniqueName(L"order-mutex"))},
                           {"Editor", Ascii(UniqueName(L"order")), "editor"},
                           {"Editor", Ascii(UniqueName(L"order")), "editor"}}));
    // Two targets serve three rows: the editor closes for the second row, so the third finds
    // neither a window nor a mutex and passes without a request or a box.
    scenario.targets = {MutexOnlyTarget("ledger", UniqueName(L"order-mutex")),
                        WindowTarget("editor", UniqueName(L"order"), L"closes")};
    scenario.expected_seconds = 4;
    return scenario;
});

TEST(AppCloser, HandlesRowsOneAfterAnother) {
    const RunRecord& run = AwaitScenario(kRowsInOrder);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    ASSERT_EQ(run.dialogs.size(), 1u);
    ExpectFailureDialog(run.dialogs[0], std::string("Ledger") + kHeldByAnotherUserSuffix);
    const TargetRecord& editor = run.Target("editor");
    ASSERT_EQ(editor.requests.size(), 1u) << "the second row of the editor finds no window";
    // The box of the first row must have been up before the editor was asked; handling rows side
    // by side or gathering the boxes for the end would turn this round.
    EXPECT_GT(editor.requests[0], run.dialogs[0].time) << "the next row waits for the answer";
    // Both editor rows succeed after the ledger's failure, and neither may set the exit code back
    // to 1.
    EXPECT_EQ(run.exit_code, 0u) << "a failure stays reported";
}

}  // namespace
}  // namespace e2e
