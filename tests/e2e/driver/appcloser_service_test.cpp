// The closer started as deployment agents start an installation: the child
// of a real service, on the service's window station, from which the
// user's windows cannot be found. It reaches them through a copy of itself
// in the user's session (Wine lists no sessions: the console session's), and
// its exit code tells the truth about the user's applications.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/e2e/driver/appcloser_cases.h"
#include "tests/e2e/driver/record_checks.h"
#include "tests/e2e/driver/scenario_pool.h"

namespace e2e {
namespace {

// The copies' deadline for a list of that many rows, and then the rest of
// a run at most.
DWORD RunLimit(int rows) { return static_cast<DWORD>(app::CopiesDeadline(rows)) + kRunOverhead; }

Scenario UnderService(std::string list_file, int rows) {
    Scenario scenario = WithList(std::move(list_file));
    scenario.as_service = true;
    scenario.run_limit_ms = RunLimit(rows);
    return scenario;
}

bool HasLine(const RunRecord& run, const std::string& pattern) {
    return std::any_of(run.record.begin(), run.record.end(),
                       [&](const std::string& line) { return LineMatches(line, "appcloser: " + pattern); });
}

std::string RecordText(const RunRecord& run) {
    std::string text;
    for (const std::string& line : run.record) text += line + "\n";
    return text;
}

// What every run under the service shows: the service's station no one
// sees, the run's first line saying so, one copy in the console session,
// and the copy's record within the closer's.
void ExpectReachedThroughACopy(const RunRecord& run, const std::string& result) {
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_EQ(run.service_station, "hidden");
    ASSERT_FALSE(run.record.empty());
    EXPECT_TRUE(LineMatches(run.record[0], "appcloser: run {any}, session {n}, window station not visible, {any}"))
        << run.record[0];
    EXPECT_TRUE(HasLine(run,
                        "this run cannot see the users' desktop: it closes through a copy of itself in each "
                        "signed-in user's session (the system lists no sessions: the active console "
                        "session's): session {n} ({any}, active)"));
    EXPECT_TRUE(HasLine(run, "session {n} ({any}, active): copy started, process {n}"));
    EXPECT_TRUE(HasLine(run, "session {n}: run {any}, window station visible, {any}"))
        << "the copy runs on the user's desktop";
    EXPECT_TRUE(HasLine(run, "session {n}: exit code " + std::to_string(run.exit_code)));
    EXPECT_TRUE(HasLine(run, result));
    EXPECT_EQ(run.record.back(), "appcloser: exit code " + std::to_string(run.exit_code));
}

void PrintTime(const char* what, const RunRecord& run) {
    std::printf("  measured, under a service, %s: %.2f s\n", what, run.Seconds());
}

const std::string kCloses = RegisterScenario("AppCloserService.ClosesTheUsersApplicationThroughACopy", [] {
    Scenario scenario = UnderService(ListFile({{"Editor", Ascii(UniqueName(L"svc-closes")), ""}}), 1);
    scenario.targets = {WindowTarget("editor", UniqueName(L"svc-closes"), L"closes")};
    return scenario;
});

TEST(AppCloserService, ClosesTheUsersApplicationThroughACopy) {
    const RunRecord& run = AwaitScenario(kCloses);
    SCOPED_TRACE(Story(run) + RecordText(run));
    EXPECT_EQ(run.exit_code, 1u);
    ExpectReachedThroughACopy(run,
                              "session {n} ({any}, active): copy ended with exit code 1 after {any}: every "
                              "application of the session closed");
    EXPECT_TRUE(run.Target("editor").Closed());
    EXPECT_FALSE(run.Target("editor").running_after_run) << "it has really ended";
    EXPECT_TRUE(HasLine(run, "session {n}: row 1: closed"));
    EXPECT_TRUE(HasLine(run, "1 of 1 session closed every application"));
    PrintTime("an application that closes", run);
}

const std::string kNever = RegisterScenario("AppCloserService.AnApplicationThatNeverClosesGivesZero", [] {
    Scenario scenario = UnderService(ListFile({{"Viewer", Ascii(UniqueName(L"svc-never")), ""}}), 1);
    scenario.targets = {WindowTarget("viewer", UniqueName(L"svc-never"), L"never")};
    scenario.expected_seconds = kSecondsOfAllRequests + 3;
    return scenario;
});

TEST(AppCloserService, AnApplicationThatNeverClosesGivesZero) {
    const RunRecord& run = AwaitScenario(kNever);
    SCOPED_TRACE(Story(run) + RecordText(run));
    EXPECT_EQ(run.exit_code, 0u);
    ExpectReachedThroughACopy(run,
                              "session {n} ({any}, active): copy ended with exit code 0 after {any}: not every "
                              "application of the session closed");
    EXPECT_EQ(run.Target("viewer").requests.size(), kRequests);
    EXPECT_TRUE(run.Target("viewer").running_after_run);
    // No one answers a copy's box: it is passed over, and recorded.
    EXPECT_TRUE(HasLine(run, "session {n}: box (error), not shown (boxes are passed over in this run): Viewer" +
                                 std::string(kStillOpenSuffix)));
    EXPECT_LT(run.Seconds() * 1000.0, static_cast<double>(app::CopiesDeadline(1))) << "well within the deadline";
    PrintTime("an application that never closes", run);
}

const std::string kMutex = RegisterScenario("AppCloserService.AnApplicationWithAGlobalMutexCloses", [] {
    const std::wstring name = UniqueName(L"svc-mutex");
    Scenario scenario = UnderService(ListFile({{"Ledger", Ascii(name), Ascii(name)}}), 1);
    TargetSetup ledger = WindowTarget("ledger", name, L"closes");
    ledger.mutex = L"Global\\" + name;
    scenario.targets = {ledger};
    return scenario;
});

TEST(AppCloserService, AnApplicationWithAGlobalMutexCloses) {
    const RunRecord& run = AwaitScenario(kMutex);
    SCOPED_TRACE(Story(run) + RecordText(run));
    EXPECT_EQ(run.exit_code, 1u) << "not held by another user: the copy sees its window";
    ExpectReachedThroughACopy(run, "1 of 1 session closed every application");
    EXPECT_TRUE(run.Target("ledger").Closed());
    EXPECT_FALSE(run.Target("ledger").running_after_run);
    EXPECT_TRUE(HasLine(run, "session {n}: row 1: probe Global\\" + Ascii(UniqueName(L"svc-mutex")) +
                                 " again: no "
                                 "such mutex"));
    PrintTime("an application with a global mutex", run);
}

const std::string kTwo = RegisterScenario("AppCloserService.TwoApplicationsOneNotRunning", [] {
    Scenario scenario = UnderService(ListFile({{"Editor", Ascii(UniqueName(L"svc-two-editor")), ""},
                                               {"Notes", Ascii(UniqueName(L"svc-two-notes")), ""}}),
                                     2);
    scenario.targets = {WindowTarget("editor", UniqueName(L"svc-two-editor"), L"after:2")};
    return scenario;
});

TEST(AppCloserService, TwoApplicationsOneNotRunning) {
    const RunRecord& run = AwaitScenario(kTwo);
    SCOPED_TRACE(Story(run) + RecordText(run));
    EXPECT_EQ(run.exit_code, 1u);
    ExpectReachedThroughACopy(run, "1 of 1 session closed every application");
    EXPECT_TRUE(run.Target("editor").Closed());
    EXPECT_TRUE(HasLine(run, "session {n}: row 2: not running: counts as closed"));
    PrintTime("two applications, one not running", run);
}

const std::string kNothing = RegisterScenario("AppCloserService.NoApplicationRunning", [] {
    return UnderService(ListFile({{"Editor", Ascii(UniqueName(L"svc-none")), ""}}), 1);
});

TEST(AppCloserService, NoApplicationRunning) {
    const RunRecord& run = AwaitScenario(kNothing);
    SCOPED_TRACE(Story(run) + RecordText(run));
    EXPECT_EQ(run.exit_code, 1u);
    ExpectReachedThroughACopy(run, "session {n}: row 1: not running: counts as closed");
    PrintTime("no application running", run);
}

const std::string kListError = RegisterScenario("AppCloserService.AListErrorStartsNoCopy",
                                                [] { return UnderService("APPLICATIONNAME;CLASSNAME;MUTEX\r\n", 1); });

TEST(AppCloserService, AListErrorStartsNoCopy) {
    const RunRecord& run = AwaitScenario(kListError);
    SCOPED_TRACE(Story(run) + RecordText(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_TRUE(HasLine(run, "list {any} cannot be read: {any}"));
    EXPECT_TRUE(HasLine(run, "box (plain), not shown (no one can see this window station): {any}"));
    EXPECT_FALSE(HasLine(run, "{any}copy started{any}"));
    EXPECT_EQ(run.record.back(), "appcloser: exit code 0");
    PrintTime("a list error", run);
}

// The closer on a window station of its own (the listener's), closing a
// window of the visible desktop through its copy.
const std::string kHiddenCloses = RegisterScenario("AppCloserService.FromAStationOfItsOwnACopyCloses", [] {
    Scenario scenario = Recorded(WithList(ListFile({{"Editor", Ascii(UniqueName(L"hid-copy")), ""}})));
    scenario.hidden_station = true;
    scenario.targets = {WindowTarget("editor", UniqueName(L"hid-copy"), L"closes")};
    scenario.run_limit_ms = RunLimit(1);
    return scenario;
});

TEST(AppCloserService, FromAStationOfItsOwnACopyCloses) {
    const RunRecord& run = AwaitScenario(kHiddenCloses);
    SCOPED_TRACE(Story(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_EQ(run.exit_code, 1u);
    EXPECT_TRUE(run.Target("editor").Closed());
    EXPECT_TRUE(std::any_of(run.record.begin(), run.record.end(), [](const std::string& line) {
        return LineMatches(line, "appcloser: session {n}: row 1: closed");
    }));
    PrintTime("from a station of its own", run);
}

}  // namespace
}  // namespace e2e
