// The end-to-end suite's entry.
//
//   e2e_tests [--program PATH] [--checker PATH] [--examples FOLDER] [--lanes N]
//             [GoogleTest options]
//
// --program is the closer under test, --checker the list checker, --examples
// the folder of the guide's example files; a path beginning with "/" is a
// path of the host system and is reached through Wine's drive Z:. Without
// them only the cases that bring their own program (the harness's
// self-tests) can pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/driver/programs_under_test.h"
#include "tests/e2e/driver/scenario_pool.h"
#include "tests/e2e/driver/unmanaged_windows.h"
#include "tests/e2e/support/wide_text.h"

namespace {

// Starts the scenarios once GoogleTest knows which tests are selected.
class ScenarioStart : public ::testing::Environment {
public:
    ScenarioStart(std::wstring program, int lanes) : program_(std::move(program)), lanes_(lanes) {}
    void SetUp() override { e2e::StartSelectedScenarios(program_, lanes_); }

private:
    std::wstring program_;
    int lanes_;
};

std::wstring WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return e2e::WideFromUtf8(path);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::wstring program;
    int lanes = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--program") {
            program = WindowsPath(argv[i + 1]);
        } else if (option == "--checker") {
            e2e::SetCheckerProgram(WindowsPath(argv[i + 1]));
        } else if (option == "--examples") {
            e2e::SetExamplesFolder(WindowsPath(argv[i + 1]));
        } else if (option == "--lanes") {
            lanes = std::stoi(argv[i + 1]);
        } else {
            std::fprintf(stderr, "e2e_tests: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    std::vector<std::wstring> windowed_programs{L"e2e_target.exe", L"e2e_stand_in.exe"};
    if (!program.empty()) windowed_programs.push_back(program.substr(program.find_last_of(L'\\') + 1));
    e2e::LeaveWindowsUnmanaged(windowed_programs);
    ::testing::AddGlobalTestEnvironment(new ScenarioStart(program, lanes));
    const int result = RUN_ALL_TESTS();
    e2e::JoinScenarioLanes();
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "e2e_tests: the filter selected no test\n");
        return 1;
    }
    return result;
}
