#pragma once
// A whole run of the program against the in-memory UI and system: a fresh
// folder holds the "executable" and its list file; the test scripts the
// desktop and the mutexes, runs the program and reads what it did.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/unit1.h"
#include "rtl/exit_code.h"
#include "sys/testing/fake_system.h"
#include "tests/app/program_folder_fixture.h"
#include "ui/testing/ui_doubles.h"

namespace apptest {

class Form1Run : public test::ProgramFolderTest {
protected:
    Form1Run() : ProgramFolderTest("appcloser.exe") { StartCase(); }

    // A fresh UI, desktop and mutex table for the next case of a table of
    // cases; the folder and its list file stay.
    void StartCase() {
        ui::testing::Reset();
        rtl::SetExitCode(-1);
        StartSystem();
    }
    // The same, but the system's files (the record file) stay.
    void StartCaseKeepingFiles() {
        ui::testing::Reset();
        rtl::SetExitCode(-1);
        sys::testing::ResetKeepingFiles();
        rtl::testing::SetModuleFileName(ProgramPath());
    }
    ~Form1Run() override {
        ui::testing::Reset();
        sys::testing::Reset();
    }

    void RemoveList() const { std::filesystem::remove(ListPath()); }

    // Runs the program to its end; the list file must be as it was.
    int Run(const std::vector<std::string>& arguments = {}) {
        const ListBefore list = ListNow();
        const int exitCode = app::RunProgram(arguments);
        EXPECT_EQ(ui::testing::LastLoopEnd(), ui::testing::LoopEnd::Terminated) << "the window did not close";
        ExpectListLeftAlone(list, "the run changed the list file");
        return exitCode;
    }

    static const std::vector<ui::testing::ShownBox>& Boxes() { return ui::testing::ShownBoxes(); }

    // The debug output's lines after the two that begin every run (the
    // record file's name, then the run's facts), which are checked here.
    static std::vector<std::string> WalkRecord() {
        const std::vector<std::string>& lines = sys::testing::DebugLines();
        if (lines.size() < 2) {
            ADD_FAILURE() << "the run recorded fewer than two lines";
            return lines;
        }
        EXPECT_TRUE(lines[0].starts_with("appcloser: record file ") ||
                    lines[0].starts_with("appcloser: no record file"))
            << lines[0];
        EXPECT_TRUE(lines[1].starts_with("appcloser: run ")) << lines[1];
        return std::vector<std::string>(lines.begin() + 2, lines.end());
    }
    // The names probed, in order.
    static std::vector<std::string> ProbeNames() {
        std::vector<std::string> names;
        for (const auto& probe : sys::testing::Probes()) names.push_back(probe.name);
        return names;
    }
};

inline ui::DisplayText StillOpen(const std::string& application) {
    return ui::AnsiText(application) + ui::Utf8Text("は終了できませんでした。");
}
inline ui::DisplayText HeldByAnotherUser(const std::string& application) {
    return ui::AnsiText(application) + ui::Utf8Text("は別のユーザーが使用しているため終了できませんでした。");
}

}  // namespace apptest
