// "Closed" means that the application has ended: the real program under Wine
// against targets that go on after their window went (for a few seconds, for
// good, or with a second window), and against a mutex that another process
// still holds once the target has ended. Each case prints what it measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>

#include "tests/e2e/driver/appcloser_cases.h"
#include "tests/e2e/driver/scenario_pool.h"

namespace e2e {
namespace {

constexpr double kPause = app::kPauseAfterCloseRequest;
constexpr double kWait = app::kWaitForProgramEnd;
// The length of the wait in whole seconds, with 5 more for what surrounds it; used only as the
// expected duration of a case.
constexpr int kSecondsOfTheWait = static_cast<int>(app::kWaitForProgramEnd / 1000) + 5;

// Prints and checks nothing. The figures appear for a passing case too, and show how near a run
// came to its limits.
void Report(const char* what, const std::string& figures) {
    std::printf("  measured, %s: %s\n", what, figures.c_str());
}

// Takes milliseconds, as the run records give them: 4000 becomes "4.00 s".
std::string Seconds(double milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", milliseconds / 1000.0);
    return text;
}

const double kLingerMs = 4000;

const std::string kEndsLater = RegisterScenario("AppCloser.WaitsForAProgramThatEndsAfterItsWindow", [] {
    Scenario scenario = WithList(ListFile({{"Mailer", Ascii(UniqueName(L"ends-later")), "mailer"}}));
    TargetSetup mailer = WindowTarget("mailer", UniqueName(L"ends-later"), L"closes");
    // The cast matters: std::to_wstring of the double itself would give "4000.000000" and not
    // "4000".
    mailer.linger = std::to_wstring(static_cast<int>(kLingerMs));
    scenario.targets = {mailer};
    // Asks for the closer's own record, whose lines the test compares with a pattern.
    scenario.record = true;
    scenario.expected_seconds = 7;
    return scenario;
});

TEST(AppCloser, WaitsForAProgramThatEndsAfterItsWindow) {
    const RunRecord& run = AwaitScenario(kEndsLater);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const TargetRecord& mailer = run.Target("mailer");
    ASSERT_EQ(mailer.requests.size(), 1u);
    const std::optional<double> destroyed = mailer.Time("destroyed");
    const std::optional<double> ending = mailer.Time("ending");
    // Both events must have been seen before their times are read below; an event that did not
    // happen has no value.
    ASSERT_TRUE(destroyed && ending);
    EXPECT_GE(*ending - *destroyed, kLingerMs - 50);
    // The end of the run is held from both sides: not before the program has ended, and less than
    // 3000 ms after it. A closer that slept through its full wait regardless would miss the upper
    // limit.
    EXPECT_GE(run.ended, *ending) << "the run lasts until the program has ended";
    EXPECT_LT(run.ended - *ending, kWineSlack) << "and goes on at once";
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(run.exit_code, 1u);
    // Process number and duration differ from run to run and are left open. The rest is fixed, and
    // regex_match accepts a line only as a whole.
    const std::regex ended(
        "appcloser: row 1: process [0-9]+ \\(e2e_target\\.exe\\): ended [0-9.]+ s after its "
        "window went");
    EXPECT_TRUE(std::any_of(run.record.begin(), run.record.end(),
                            [&](const std::string& line) { return std::regex_match(line, ended); }));
    Report("a program ending 4 s after its window",
           "window destroyed at " + Seconds(*destroyed - run.started) + ", program ended " +
               Seconds(*ending - *destroyed) + " later, the run ended " + Seconds(run.ended - *ending) +
               " after that (" + Seconds(run.ended - run.started) + " in all)");
}

const std::string kRunsOn = RegisterScenario("AppCloser.ReportsAProgramThatRunsOnWithoutAWindow", [] {
    Scenario scenario = WithList(ListFile({{"Tray Tool", Ascii(UniqueName(L"runs-on")), "tray"}}));
    TargetSetup tray = WindowTarget("tray", UniqueName(L"runs-on"), L"closes");
    // The window still closes when asked, but the process stays, so the closer's wait can end only
    // by running out.
    tray.linger = L"forever";
    scenario.targets = {tray};
    scenario.expected_seconds = kSecondsOfTheWait;
    return scenario;
});

TEST(AppCloser, ReportsAProgramThatRunsOnWithoutAWindow) {
    const RunRecord& run = AwaitScenario(kRunsOn);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const TargetRecord& tray = run.Target("tray");
    ASSERT_EQ(tray.requests.size(), 1u);
    ASSERT_TRUE(tray.Time("destroyed"));
    EXPECT_FALSE(tray.Time("ending")) << "nothing ends it";
    ASSERT_EQ(run.dialogs.size(), 1u);
    ExpectFailureDialog(run.dialogs[0], std::string("Tray Tool") + kStillOpenSuffix);
    // The pause after the request, then the whole wait.
    const double waited = run.dialogs[0].time - *tray.Time("destroyed");
    // The pause begins with the request, a little before the window is destroyed, so the time
    // measured from the destruction can fall short of pause plus wait. The 100 ms allow for that.
    EXPECT_GE(waited, kPause + kWait - 100);
    EXPECT_LT(waited, kPause + kWait + kWineSlack) << "the wait is bounded";
    EXPECT_EQ(run.exit_code, 0u);
    Report("a program running on without a window",
           "the box came " + Seconds(waited) + " after its window went (the pause and the wait of " + Seconds(kWait) +
               "), the run took " + Seconds(run.ended - run.started));
}

const std::string kSecondWindow = RegisterScenario("AppCloser.CountsAProgramWithASecondWindowAsClosed", [] {
    Scenario scenario = WithList(ListFile({{"Workbench", Ascii(UniqueName(L"hosts")), "workbench"}}));
    TargetSetup workbench = WindowTarget("workbench", UniqueName(L"hosts"), L"closes");
    // A class of its own, so the row does not match this window; it only keeps the program going
    // once the first one is gone.
    workbench.second_window = UniqueName(L"hosts-palette");
    scenario.targets = {workbench};
    return scenario;
});

TEST(AppCloser, CountsAProgramWithASecondWindowAsClosed) {
    const RunRecord& run = AwaitScenario(kSecondWindow);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const TargetRecord& workbench = run.Target("workbench");
    ASSERT_EQ(workbench.requests.size(), 1u);
    EXPECT_TRUE(workbench.Time("destroyed"));
    EXPECT_FALSE(workbench.Time("ending")) << "it goes on with its second window";
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(run.exit_code, 1u);
    const double after = run.ended - workbench.requests[0];
    // The slack is far below the wait for a program's end, so a run that had waited for this one
    // would exceed the limit.
    EXPECT_LT(after, kPause + kWineSlack) << "without waiting for the program";
    Report("a program going on with a second window",
           "the run ended " + Seconds(after) + " after the close request (the pause is " + Seconds(kPause) + ")");
}

const std::string kMutexElsewhere = RegisterScenario("AppCloser.ReportsAMutexStillHeldOnceTheProgramEnded", [] {
    const std::wstring mutex = UniqueName(L"elsewhere-mutex");
    // The row's mutex is held twice, by the program with the window and by the one without.
    // Closing the first therefore does not free it.
    Scenario scenario = WithList(ListFile({{"Ledger", Ascii(UniqueName(L"elsewhere")), Ascii(mutex)}}));
    TargetSetup here = WindowTarget("here", UniqueName(L"elsewhere"), L"closes");
    here.mutex = L"Global\\" + mutex;
    // A copy of the application without a window, holding the same mutex.
    scenario.targets = {here, MutexOnlyTarget("elsewhere", mutex)};
    scenario.answer = L"enter";
    scenario.expected_seconds = kSecondsOfTheWait;
    return scenario;
});

TEST(AppCloser, ReportsAMutexStillHeldOnceTheProgramEnded) {
    const RunRecord& run = AwaitScenario(kMutexElsewhere);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    const TargetRecord& here = run.Target("here");
    ASSERT_EQ(here.requests.size(), 1u);
    ASSERT_TRUE(here.Time("ending")) << "the program here has ended";
    ASSERT_EQ(run.dialogs.size(), 1u);
    // This case and the tray tool both sit out the whole wait; the text tells them apart. There
    // the program itself was still running, here it has ended and only the mutex remains.
    ExpectFailureDialog(run.dialogs[0], std::string("Ledger") + kHeldByAnotherUserSuffix);
    const double waited = run.dialogs[0].time - *here.Time("ending");
    // The program may end while the pause after the request is still running. The lower limit
    // therefore counts the wait alone, and the upper one adds the pause.
    EXPECT_GE(waited, kWait - 100) << "the mutex is looked at until the wait is over";
    EXPECT_LT(waited, kPause + kWait + kWineSlack);
    EXPECT_EQ(run.exit_code, 0u);
    Report("a mutex still held elsewhere", "the box came " + Seconds(waited) +
                                               " after the program here ended, the run took " +
                                               Seconds(run.ended - run.started));
}

}  // namespace
}  // namespace e2e
