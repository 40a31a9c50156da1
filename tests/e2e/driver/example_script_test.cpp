// The guide's batch files around the closer, run by the command interpreter
// as a deployment runs them: each branch, and a closer that cannot even be
// started, which must never read as success.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/e2e/driver/appcloser_cases.h"
#include "tests/e2e/driver/programs_under_test.h"
#include "tests/e2e/driver/scenario_pool.h"

namespace e2e {
namespace {

const char* const kGoesOn = "All applications are closed: the update goes on.";
const char* const kStops = "Some applications are still running: the update stops here.";
const char* const kRetryLater = "Some applications are still running: retry later.";

Scenario ScriptScenario(const std::wstring& script, std::string list_file) {
    Scenario scenario = WithList(std::move(list_file));
    scenario.extra_files = {{script, ExampleFile(script)}};
    wchar_t system_folder[MAX_PATH] = {};
    GetSystemDirectoryW(system_folder, MAX_PATH);
    scenario.launcher = std::wstring(system_folder) + L"\\cmd.exe";
    scenario.program_arguments = {L"/c", script};
    scenario.watch_image = L"appcloser.exe";
    scenario.capture_output = true;
    return scenario;
}

// Every application closes.
Scenario Closing(const std::wstring& script, const std::wstring& base) {
    Scenario scenario = ScriptScenario(script, ListFile({{"Editor", Ascii(UniqueName(base)), "editor"}}));
    scenario.targets = {WindowTarget("editor", UniqueName(base), L"closes")};
    return scenario;
}

// An application stays open: another user runs it.
Scenario HeldOpen(const std::wstring& script, const std::wstring& base) {
    Scenario scenario =
        ScriptScenario(script, ListFile({{"Remote", Ascii(UniqueName(base)), Ascii(UniqueName(base + L"-mutex"))}}));
    scenario.targets = {MutexOnlyTarget("remote", UniqueName(base + L"-mutex"))};
    return scenario;
}

// The closer is no program at all (a damaged copy): the interpreter cannot
// start it, and no box is shown.
Scenario CloserThatCannotStart(const std::wstring& script, const std::wstring& base) {
    Scenario scenario = ScriptScenario(script, ListFile({{"Editor", Ascii(UniqueName(base)), "editor"}}));
    scenario.extra_files.push_back({L"appcloser.exe", "this is no program\r\n"});
    scenario.targets = {WindowTarget("editor", UniqueName(base), L"closes")};
    scenario.watch_image.clear();  // the watcher follows the interpreter
    return scenario;
}

struct ScriptCase {
    std::string key;
    const char* output;  // the line the script prints
    DWORD exit_code;
    bool closes;  // the application was closed
    size_t boxes;
};

const std::vector<ScriptCase>& ScriptCases() {
    static const std::vector<ScriptCase> cases{
        {RegisterScenario("ExampleScript.TakesTheBranchOfTheClosersExitCode",
                          [] { return Closing(L"close-before-update.bat", L"bat-closes"); }),
         kGoesOn, 0, true, 0},
        {RegisterScenario("ExampleScript.TakesTheBranchOfTheClosersExitCode",
                          [] { return HeldOpen(L"close-before-update.bat", L"bat-held"); }),
         kStops, 1, false, 1},
        {RegisterScenario("ExampleScript.TakesTheBranchOfTheClosersExitCode",
                          [] { return CloserThatCannotStart(L"close-before-update.bat", L"bat-broken"); }),
         kStops, 1, false, 0},
        {RegisterScenario("ExampleScript.TakesTheBranchOfTheClosersExitCode",
                          [] { return Closing(L"deploy-update.bat", L"deploy-closes"); }),
         kGoesOn, 0, true, 0},
        {RegisterScenario("ExampleScript.TakesTheBranchOfTheClosersExitCode",
                          [] { return HeldOpen(L"deploy-update.bat", L"deploy-held"); }),
         kRetryLater, 1618, false, 1},
        {RegisterScenario("ExampleScript.TakesTheBranchOfTheClosersExitCode",
                          [] { return CloserThatCannotStart(L"deploy-update.bat", L"deploy-broken"); }),
         kRetryLater, 1618, false, 0},
    };
    return cases;
}
// Registered before the scenarios start.
const bool kRegistered = !ScriptCases().empty();

TEST(ExampleScript, TakesTheBranchOfTheClosersExitCode) {
    ASSERT_TRUE(kRegistered);
    for (const ScriptCase& script : ScriptCases()) {
        const RunRecord& run = AwaitScenario(script.key);
        SCOPED_TRACE(script.key + ": " + Describe(run) + run.output + run.error_output);
        ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
        EXPECT_EQ(run.Target("editor").Closed(), script.closes);
        EXPECT_EQ(run.dialogs.size(), script.boxes) << "the closer's report";
        EXPECT_NE(run.output.find(script.output), std::string::npos);
        EXPECT_EQ(run.exit_code, script.exit_code);
    }
}

}  // namespace
}  // namespace e2e
