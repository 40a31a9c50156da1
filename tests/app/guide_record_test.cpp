// The record the list author's guide shows (docs/list-format.md, "Unattended
// runs") is the record of the run it describes, made here against the
// in-memory system: the guide cannot drift from the program.
#include "rtl/file_operations.h"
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

TEST_F(Form1Run, TheGuideShowsTheRecordOfItsUnattendedRun) {
    rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis);
    ui::testing::SetWindowStationVisible(false);
    WriteList(GuideFile("examples/unattended.dat"));
    sys::testing::OpenWindow(FakeWindow{"SalesEditorMainWindow", "Sales Editor - March.sal",
                                        sys::testing::CloseBehaviour::ClosesAtFirstRequest, 1, 2816, "SalesEditor.exe",
                                        true, 0x1004C});
    // Held by the editor, which ends with its window.
    sys::testing::AddExistingMutex("Global\\SalesEditorRunning", 2816);
    sys::testing::AddExistingMutex("Global\\ReportViewerRunning");
    // The system refuses the name "Global\" (ERROR_INVALID_NAME).
    sys::testing::AddFailingMutex("Global\\", 123);

    EXPECT_EQ(Run(), 0);

    // The guide's program lies in C:\Tools.
    std::vector<std::string> record = sys::testing::DebugLines();
    for (std::string& line : record) {
        for (size_t at; (at = line.find(ListPath())) != std::string::npos;) {
            line.replace(at, ListPath().size(), "C:\\Tools\\appcloser.dat");
        }
    }
    EXPECT_EQ(GuideBlockFrom("appcloser: list "), record);
}

}  // namespace
}  // namespace apptest
