// Runs that no one at the screen follows: the close policy bounds both the
// wait for a program that asks its user a question and the wait for an
// answer to the closer's own box, so that every run ends by itself.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/e2e/driver/appcloser_cases.h"
#include "tests/e2e/driver/record_checks.h"
#include "tests/e2e/driver/scenario_pool.h"

namespace e2e {
namespace {

// The run limits: the bound, and then the rest of a run at most.
constexpr DWORD kQuestionRunLimit = app::kWaitForAnswer + kRunLimit;
constexpr DWORD kBoxRunLimit = app::kBoxAnswerBound + kRunLimit;

const std::string kQuestion = RegisterScenario("AppCloserUnattended.AQuestionNoOneAnswersEndsTheWaitAtItsBound", [] {
    Scenario scenario = Recorded(WithList(ListFile({{"Notes", Ascii(UniqueName(L"asks-never")), "notes"}})));
    scenario.targets = {WindowTarget("notes", UniqueName(L"asks-never"), L"asks:never")};
    scenario.run_limit_ms = kQuestionRunLimit;
    scenario.expected_seconds = static_cast<int>(app::kWaitForAnswer / 1000) + 5;
    return scenario;
});

TEST(AppCloserUnattended, AQuestionNoOneAnswersEndsTheWaitAtItsBound) {
    const RunRecord& run = AwaitScenario(kQuestion);
    SCOPED_TRACE(Story(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_EQ(run.exit_code, 0u);
    // The program keeps its question and its document: one request only,
    // never answered, its window still there once the run has ended.
    const TargetRecord& notes = run.Target("notes");
    ASSERT_EQ(notes.requests.size(), 1u);
    EXPECT_TRUE(notes.Time("asking").has_value());
    EXPECT_FALSE(notes.Time("answered").has_value());
    EXPECT_FALSE(notes.Closed());
    EXPECT_TRUE(notes.running_after_run);
    EXPECT_TRUE(notes.box_open_after_run) << "the program's question went with the run";
    // The closer's report, answered by the watcher, which follows the
    // closer's boxes only.
    ASSERT_EQ(run.dialogs.size(), 1u);
    ExpectFailureDialog(run.dialogs[0], "Notes" + std::string(kStillOpenSuffix));
    const double waited = run.dialogs[0].time - notes.requests[0];
    EXPECT_GE(waited, app::kWaitForAnswer - 50.0);
    EXPECT_LE(waited, app::kWaitForAnswer + kWineSlack);
    std::printf(
        "  measured, a question no one answers: the report came %.2f s after the close request, the run "
        "took %.2f s\n",
        waited / 1000.0, run.Seconds());

    const std::string name = Ascii(UniqueName(L"asks-never"));
    std::vector<std::string> expected{"list " + ListPathOf(run) + ": 1 row, code page 932",
                                      "row 1: APPLICATIONNAME \"Notes\", CLASSNAME \"" + name + "\", MUTEX \"notes\"",
                                      "row 1: probe Global\\notes: no such mutex",
                                      "row 1: window {hex} \"" + name + " window\", class \"" + name +
                                          "\", process {n} (e2e_target.exe), found by class"};
    for (unsigned note = app::kPendingNoteInterval; note < app::kWaitForAnswer; note += app::kPendingNoteInterval) {
        expected.push_back("row 1: close request 1 to {hex}: no answer after " + app::SecondsText(note) +
                           ": the program asks its user a question");
    }
    expected.push_back("row 1: close request 1 to {hex}: the program asks its user a question: no answer within " +
                       app::SecondsText(app::kWaitForAnswer));
    expected.push_back("row 1: no further request to {hex}: still open");
    expected.push_back("box (error), shown and answered: Notes" + std::string(kStillOpenSuffix));
    expected.push_back("exit code 0");
    ExpectRecord(run, expected);
}

// Two applications held by another user, and no one at the screen: the
// first report goes at its bound as if answered, the second is not shown.
const std::string kNoOne = RegisterScenario("AppCloserUnattended.ABoxNoOneAnswersGoesAtItsBound", [] {
    Scenario scenario = Recorded(WithList(ListFile({
        {"Ledger", Ascii(UniqueName(L"box-ledger")), Ascii(UniqueName(L"box-ledger-mutex"))},
        {"Books", Ascii(UniqueName(L"box-books")), Ascii(UniqueName(L"box-books-mutex"))},
    })));
    scenario.targets = {MutexOnlyTarget("ledger", UniqueName(L"box-ledger-mutex")),
                        MutexOnlyTarget("books", UniqueName(L"box-books-mutex"))};
    scenario.answer = L"none";
    scenario.run_limit_ms = kBoxRunLimit;
    scenario.expected_seconds = static_cast<int>(app::kBoxAnswerBound / 1000) + 3;
    return scenario;
});

TEST(AppCloserUnattended, ABoxNoOneAnswersGoesAtItsBound) {
    const RunRecord& run = AwaitScenario(kNoOne);
    SCOPED_TRACE(Story(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_EQ(run.exit_code, 0u);
    ASSERT_EQ(run.dialogs.size(), 1u) << "the box after the unanswered one is not shown";
    const DialogRecord& box = run.dialogs[0];
    EXPECT_EQ(box.answer, "");
    EXPECT_EQ(box.text, "Ledger" + std::string(kHeldByAnotherUserSuffix));
    ASSERT_TRUE(box.gone.has_value());
    const double shown = *box.gone - box.time;
    // The watcher logs a box once it has laid itself out, on a busy machine
    // up to a second after it came; a box that did not wait for its bound
    // would go within milliseconds.
    EXPECT_GE(shown, app::kBoxAnswerBound - 1000.0);
    EXPECT_LE(shown, app::kBoxAnswerBound + kWineSlack);
    std::printf("  measured, a box no one answers: it went after %.2f s, the run took %.2f s\n", shown / 1000.0,
                run.Seconds());

    auto row = [](int number, const std::string& application, const std::wstring& base) {
        const std::string mutex = Ascii(UniqueName(base + L"-mutex"));
        const std::string prefix = "row " + std::to_string(number) + ": ";
        return std::vector<std::string>{prefix + "APPLICATIONNAME \"" + application + "\", CLASSNAME \"" +
                                            Ascii(UniqueName(base)) + "\", MUTEX \"" + mutex + "\"",
                                        prefix + "probe Global\\" + mutex + ": exists",
                                        prefix + "window: none found: held by another user"};
    };
    std::vector<std::string> expected{"list " + ListPathOf(run) + ": 2 rows, code page 932"};
    for (const std::string& line : row(1, "Ledger", L"box-ledger")) expected.push_back(line);
    expected.push_back("box (error), shown, not answered within " + app::SecondsText(app::kBoxAnswerBound) +
                       ": taken down: Ledger" + kHeldByAnotherUserSuffix);
    for (const std::string& line : row(2, "Books", L"box-books")) expected.push_back(line);
    expected.push_back("box (error), not shown (an earlier box was not answered: no one is at the screen): Books" +
                       std::string(kHeldByAnotherUserSuffix));
    expected.push_back("exit code 0");
    ExpectRecord(run, expected);
}

}  // namespace
}  // namespace e2e
