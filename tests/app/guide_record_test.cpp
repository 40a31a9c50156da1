// The record the list author's guide shows (docs/list-format.md, "Unattended
// runs") is the record of the run it describes, made here against the
// in-memory system: the guide cannot drift from the program.
#include "app/program_version.h"
#include "rtl/file_operations.h"
#include "sys/testing/fake_sessions.h"
#include "tests/app/form1_fixture.h"
#include "tests/support/test_paths.h"

namespace apptest {
namespace {

using sys::testing::FakeWindow;

std::string GuideFile(const std::string& name) {
    return std::string(rtl::ReadFileText(test::paths::SourceFile("docs/" + name)).View());
}

// The lines of the guide's block that begins with the line start.
std::vector<std::string> GuideBlockFrom(const std::string& start) {
    const std::string guide = GuideFile("list-format.md");
    const size_t begin = guide.find("```\n" + start);
    if (begin == std::string::npos) return {};
    const size_t end = guide.find("```\n", begin + 4);
    std::vector<std::string> lines;
    for (size_t at = begin + 4; at < end;) {
        const size_t next = guide.find('\n', at);
        lines.push_back(guide.substr(at, next - at));
        at = next + 1;
    }
    return lines;
}

// The lines of a record file, each ended with CR LF.
std::vector<std::string> FileLines(const std::string& path) {
    const std::optional<std::string> file = sys::testing::FileContents(path);
    std::vector<std::string> lines;
    if (!file) {
        ADD_FAILURE() << "no record file " << path;
        return lines;
    }
    for (size_t at = 0; at < file->size();) {
        const size_t end = file->find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line does not end with CR LF";
            break;
        }
        lines.push_back(file->substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The guide's run: a deployment agent starts the closer as the system
// account, in session 0 on the services' window station; anna is signed in
// to session 1, where "Sales Editor" runs (it closes at the first request)
// and "Report Viewer" runs in the session of another account; "Help
// Browser" is not running. Her session's copy is a run of the program of
// its own, made first; its record is what reaches the closer.
TEST_F(Form1Run, TheGuideShowsTheRecordOfARunFromTheSystemAccount) {
    const auto japanese = [] { rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis); };
    japanese();
    sys::testing::SetAccountName("OFFICE\\anna");
    WriteList(GuideFile("examples/unattended.dat"));
    sys::testing::OpenWindow(FakeWindow{"SalesEditorMainWindow", "Sales Editor - March.sal",
                                        sys::testing::CloseBehaviour::ClosesAtFirstRequest, 1, 2816, "SalesEditor.exe",
                                        true, 0x1004C});
    // Held by the editor, which ends with its window.
    sys::testing::AddExistingMutex("Global\\SalesEditorRunning", 2816);
    sys::testing::AddExistingMutex("Global\\ReportViewerRunning");
    // The system refuses the name "Global\" (ERROR_INVALID_NAME).
    sys::testing::AddFailingMutex("Global\\", 123);
    const std::string pipe = "\\\\.\\pipe\\appcloser-record-4242-1";
    sys::testing::FakeSession anna;
    anna.exitCode = static_cast<std::uint32_t>(Run({"/session-copy=" + pipe}));
    anna.lines = sys::testing::CopyPipeLines();
    anna.endsAfter = sys::testing::Now() + 1200;  // its start and end, beside its walk

    StartCase();
    japanese();
    sys::testing::SetSession(0);
    ui::testing::SetWindowStationVisible(false);
    sys::testing::SetAccountName("NT AUTHORITY\\SYSTEM");
    sys::testing::SetTemporaryFolder("C:\\Windows\\SystemTemp\\");
    sys::testing::SetSignedInSessions({anna});
    EXPECT_EQ(Run(), 0);

    // The record as its file holds it. The guide's program lies in C:\Tools,
    // and its version is the one the guide was written for.
    std::vector<std::string> record = FileLines("C:\\Windows\\SystemTemp\\appcloser.log");
    const std::pair<std::string, std::string> replacements[] = {
        {ListPath(), "C:\\Tools\\appcloser.dat"},
        {ProgramPath(), "C:\\Tools\\appcloser.exe"},
        {std::string(" ") + app::kProgramVersion + ",", " 1.0.0,"}};
    for (std::string& line : record) {
        for (const auto& [from, to] : replacements) {
            for (size_t at = 0; (at = line.find(from, at)) != std::string::npos; at += to.size()) {
                line.replace(at, from.size(), to);
            }
        }
    }
    EXPECT_EQ(GuideBlockFrom("appcloser: run "), record);
}

// The guide's batch files are the example files that the end-to-end suite
// runs (without their opening comment), and they test for exactly 1.
TEST(ListGuide, ShowsTheExampleScriptsAsTheyAre) {
    const std::string guide = GuideFile("list-format.md");
    for (const char* script : {"close-before-update.bat", "deploy-update.bat"}) {
        SCOPED_TRACE(script);
        std::string commands;
        const std::string file = GuideFile(std::string("examples/") + script);
        for (size_t at = 0; at < file.size();) {
            size_t end = file.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << "lines end with CR LF";
            const std::string line = file.substr(at, end - at);
            at = end + 2;
            if (commands.empty() && (line == "@echo off" || line.starts_with("rem "))) continue;
            commands += line + "\n";
        }
        EXPECT_NE(guide.find("```bat\n" + commands + "```\n"), std::string::npos) << commands;
        EXPECT_NE(commands.find("if %ERRORLEVEL% EQU 1 goto closed"), std::string::npos);
    }
    EXPECT_EQ(guide.find("if errorlevel 1 goto"), std::string::npos);
}

}  // namespace
}  // namespace apptest
