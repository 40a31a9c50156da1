// The record of a run, read from the debug output by the project's listener
// as DebugView would read it, line by line against what happened; and runs
// on a window station of their own that no one sees, whose boxes must not
// wait for an answer that never comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/e2e/driver/appcloser_cases.h"
#include "tests/e2e/driver/record_checks.h"
#include "tests/e2e/driver/scenario_pool.h"

namespace e2e {
namespace {

// The name repeats that of the test below, which fetches the run by the key returned here.
// Scenario and test each call UniqueName with the same word and rely on getting the same name, for
// the listed class, the window and the expected record must agree.
const std::string kCloses = RegisterScenario("AppCloserRecord.OfARunThatClosesAnApplication", [] {
    Scenario scenario = Recorded(WithList(ListFile({{"Editor", Ascii(UniqueName(L"rec-closes")), "editor"}})));
    scenario.targets = {WindowTarget("editor", UniqueName(L"rec-closes"), L"closes")};
    return scenario;
});

TEST(AppCloserRecord, OfARunThatClosesAnApplication) {
    const RunRecord& run = AwaitScenario(kCloses);
    SCOPED_TRACE(Story(run));
    // A fatal failure in a helper returns from the helper alone. The macro passes it on, so that
    // the test stops before it reads the targets of a run that went wrong.
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const TargetRecord& editor = run.Target("editor");
    EXPECT_TRUE(editor.Closed());
    EXPECT_EQ(run.exit_code, 1u);
    const std::string name = Ascii(UniqueName(L"rec-closes"));
    // The order of the lines is checked too: probe, window, request, the look after the pause,
    // then the process. The mutex is listed without a prefix but probed under "Global\"; that no
    // one holds it does not keep the row from looking for a window.
    ExpectRecord(run, {"list " + ListPathOf(run) + ": 1 row, code page 932",
                       "row 1: APPLICATIONNAME \"Editor\", CLASSNAME \"" + name + "\", MUTEX \"editor\"",
                       "row 1: probe Global\\editor: no such mutex",
                       "row 1: window {hex} \"" + name + " window\", class \"" + name +
                           "\", process {n} (e2e_target.exe), found by class",
                       "row 1: close request 1 to {hex}: handled", "row 1: after the pause: gone",
                       "row 1: process {n} (e2e_target.exe): ended with its window", "row 1: closed", "exit code 1"});
    // A program that ends with its window adds no wait to the pause.
    ASSERT_EQ(editor.requests.size(), 1u);
    // Times are in milliseconds, so a difference of 1500 prints as 1.50 s.
    const double after = run.ended - editor.requests[0];
    EXPECT_LT(after, app::kPauseAfterCloseRequest + kWineSlack);
    std::printf("  measured, a program ending with its window: the run ended %.2f s after the close request\n",
                after / 1000.0);
}

const std::string kStaysOpen = RegisterScenario("AppCloserRecord.OfARunWithAnApplicationThatStaysOpen", [] {
    Scenario scenario = Recorded(WithList(ListFile({{"Stubborn", Ascii(UniqueName(L"rec-never")), "stubborn"}})));
    scenario.targets = {WindowTarget("stubborn", UniqueName(L"rec-never"), L"never")};
    scenario.expected_seconds = kSecondsOfAllRequests;
    return scenario;
});

TEST(AppCloserRecord, OfARunWithAnApplicationThatStaysOpen) {
    const RunRecord& run = AwaitScenario(kStaysOpen);
    SCOPED_TRACE(Story(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    ASSERT_EQ(run.dialogs.size(), 1u);
    EXPECT_EQ(run.exit_code, 0u);
    const std::string name = Ascii(UniqueName(L"rec-never"));
    std::vector<std::string> expected{
        "list " + ListPathOf(run) + ": 1 row, code page 932",
        "row 1: APPLICATIONNAME \"Stubborn\", CLASSNAME \"" + name + "\", MUTEX \"stubborn\"",
        "row 1: probe Global\\stubborn: no such mutex",
        "row 1: window {hex} \"" + name + " window\", class \"" + name +
            "\", process {n} (e2e_target.exe), found by class"};
    // A request is followed by a look that leads to the next one, except the last, whose look goes
    // by class only and is added after the loop. Were kRequests 3, the loop would add 3 request
    // lines and 2 looks, and the whole record would have 12 lines.
    for (size_t request = 1; request <= kRequests; ++request) {
        expected.push_back("row 1: close request " + std::to_string(request) + " to {hex}: handled");
        if (request < kRequests) expected.push_back("row 1: after the pause: still there ({hex})");
    }
    expected.push_back("row 1: after the pause, by class only: still there ({hex}): still open");
    expected.push_back("box (error), shown and answered: Stubborn" + std::string(kStillOpenSuffix));
    expected.push_back("exit code 0");
    ExpectRecord(run, expected);
}

const std::string kHeld = RegisterScenario("AppCloserRecord.OfARunWithAnApplicationHeldByAnotherUser", [] {
    Scenario scenario = Recorded(
        WithList(ListFile({{"Ledger", Ascii(UniqueName(L"rec-held")), Ascii(UniqueName(L"rec-held-mutex"))}})));
    // Only the mutex exists; no window has the class that the row lists.
    scenario.targets = {MutexOnlyTarget("ledger", UniqueName(L"rec-held-mutex"))};
    return scenario;
});

TEST(AppCloserRecord, OfARunWithAnApplicationHeldByAnotherUser) {
    const RunRecord& run = AwaitScenario(kHeld);
    SCOPED_TRACE(Story(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_EQ(run.exit_code, 0u);
    const std::string mutex = Ascii(UniqueName(L"rec-held-mutex"));
    // An existing mutex without a window is enough for the verdict: the record goes from the
    // search straight to the box, with no request and no pause between.
    ExpectRecord(run,
                 {"list " + ListPathOf(run) + ": 1 row, code page 932",
                  "row 1: APPLICATIONNAME \"Ledger\", CLASSNAME \"" + Ascii(UniqueName(L"rec-held")) + "\", MUTEX \"" +
                      mutex + "\"",
                  "row 1: probe Global\\" + mutex + ": exists", "row 1: window: none found: held by another user",
                  "box (error), shown and answered: Ledger" + std::string(kHeldByAnotherUserSuffix), "exit code 0"});
}

const std::string kUnreadable = RegisterScenario("AppCloserRecord.OfARunWithAListThatCannotBeRead", [] {
    return Recorded(
        WithList(ListFile({{"Editor", "EditorClass", "editor,x"}}, "APPLICATIONNAME,CLASSNAME,MUTEX,BOGUS")));
});

TEST(AppCloserRecord, OfARunWithAListThatCannotBeRead) {
    const RunRecord& run = AwaitScenario(kUnreadable);
    SCOPED_TRACE(Story(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    ASSERT_EQ(run.dialogs.size(), 1u);
    EXPECT_EQ(run.exit_code, 0u);
    // The box and the first record line carry this same text, so a change of its wording must show
    // in both.
    const std::string message =
        ListPathOf(run) + ": line 1: ProcessCsvHeaderRow: Field BOGUS found in file, but not in field definitions";
    ExpectRecord(run, {"list " + ListPathOf(run) + " cannot be read: " + message,
                       "box (plain), shown and answered: " + message, "exit code 0"});
}

// On a window station of its own no one can answer a box: the run must end
// by itself, with the exit code the answered box would have left, and the
// box's text in the record.
const std::string kHiddenHeld = RegisterScenario("AppCloserRecord.OnAWindowStationNoOneSeesNoBoxWaits", [] {
    Scenario scenario = Recorded(
        WithList(ListFile({{"Ledger", Ascii(UniqueName(L"hid-held")), Ascii(UniqueName(L"hid-held-mutex"))}})));
    scenario.targets = {MutexOnlyTarget("ledger", UniqueName(L"hid-held-mutex"))};
    scenario.hidden_station = true;
    // No wait of the policy: a box that waited for an answer would overrun it.
    scenario.run_limit_ms = kRunOverhead;
    return scenario;
});
const std::string kHiddenUnreadable = RegisterScenario("AppCloserRecord.OnAWindowStationNoOneSeesNoBoxWaits", [] {
    Scenario scenario = Recorded(WithList("APPLICATIONNAME;CLASSNAME;MUTEX\r\n"));
    scenario.hidden_station = true;
    // No wait of the policy: a box that waited for an answer would overrun it.
    scenario.run_limit_ms = kRunOverhead;
    return scenario;
});

TEST(AppCloserRecord, OnAWindowStationNoOneSeesNoBoxWaits) {
    const RunRecord& held = AwaitScenario(kHiddenHeld);
    SCOPED_TRACE(Story(held));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(held));
    EXPECT_TRUE(held.dialogs.empty());
    EXPECT_EQ(held.exit_code, 0u);
    // The run closes through a copy of itself in the user's session, which
    // passes its box over.
    const std::string box =
        "appcloser: session {n}: box (error), not shown (boxes are passed over in this run): Ledger" +
        std::string(kHeldByAnotherUserSuffix);
    EXPECT_EQ(std::count_if(held.record.begin(), held.record.end(),
                            [&](const std::string& line) { return LineMatches(line, box); }),
              1);
    ASSERT_FALSE(held.record.empty());
    EXPECT_EQ(held.record.back(), "appcloser: exit code 0");

    const RunRecord& unreadable = AwaitScenario(kHiddenUnreadable);
    SCOPED_TRACE(Story(unreadable));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(unreadable));
    EXPECT_EQ(unreadable.exit_code, 0u);
    const std::string message = ListPathOf(unreadable) +
                                ": line 1: ProcessCsvHeaderRow: Field APPLICATIONNAME;CLASSNAME;MUTEX found in file, "
                                "but not "
                                "in field definitions";
    ExpectRecord(unreadable,
                 {"list " + ListPathOf(unreadable) + " cannot be read: " + message,
                  "box (plain), not shown (no one can see this window station): " + message, "exit code 0"});
}

}  // namespace
}  // namespace e2e
