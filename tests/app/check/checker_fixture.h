#pragma once
// The list checker against the in-memory system: a fresh folder holds the
// "checker" and its list; the test scripts the desktop and the mutexes, runs
// the checker with a command line and reads its output, its exit code and
// what it did to the system (which must be nothing).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/check/checker.h"
#include "sys/testing/fake_system.h"
#include "tests/app/program_folder_fixture.h"

namespace checktest {

struct CheckerRun {
    int exitCode;
    std::string output;
    std::string error;
};

class Checker : public test::ProgramFolderTest {
protected:
    Checker() : ProgramFolderTest("appcloser-check.exe") { StartCase(); }
    ~Checker() override { sys::testing::Reset(); }

    // A fresh desktop, mutex table and console for the next case of a table
    // of cases; the folder stays.
    void StartCase() { StartSystem(); }

    // Runs the checker; it must not have asked any window to close, waited,
    // or changed the list file.
    CheckerRun Check(const std::vector<std::string>& arguments) {
        const ListBefore list = ListNow();
        const size_t outputBefore = sys::testing::StandardOutput().size();
        const size_t errorBefore = sys::testing::StandardError().size();
        const int exitCode = app::check::RunChecker(arguments);
        EXPECT_TRUE(sys::testing::CloseRequests().empty()) << "the checker asked a window to close";
        EXPECT_TRUE(sys::testing::Pauses().empty());
        ExpectListLeftAlone(list, "the checker changed the list file");
        return CheckerRun{exitCode, sys::testing::StandardOutput().substr(outputBefore),
                          sys::testing::StandardError().substr(errorBefore)};
    }
    // Runs the checker on the list with --json and parses what it printed.
    nlohmann::json CheckJson(int expectedExitCode) {
        const CheckerRun run = Check({ListPath(), "--json"});
        EXPECT_EQ(run.exitCode, expectedExitCode) << run.output << run.error;
        EXPECT_EQ(run.error, "");
        return nlohmann::json::parse(run.output);
    }
};

}  // namespace checktest
