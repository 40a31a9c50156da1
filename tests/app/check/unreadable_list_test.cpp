// A list the closer cannot read: the checker shows the closer's own message.
#include "app/program.h"
#include "tests/app/check/checker_fixture.h"
#include "ui/testing/ui_doubles.h"

namespace checktest {
namespace {

// The text of the box the closer shows for the list, run against the doubles.
std::string ClosersMessage(const std::string& folderProgram) {
    ui::testing::Reset();
    rtl::testing::SetModuleFileName(folderProgram);
    app::RunProgram();
    const auto& boxes = ui::testing::ShownBoxes();
    const std::string message = boxes.size() == 1 ? ui::testing::ShownUtf8(boxes[0].text) : "(no single box)";
    ui::testing::Reset();
    return message;
}

TEST_F(Checker, AListTheCloserCannotReadGivesTheClosersMessage) {
    const struct {
        const char* what;
        std::string list;
    } cases[] = {
        {"a column the definition lacks", "APPLICATIONNAME,CLASSNAME,MUTEX,NOTES\r\nEditor,EditorClass,editor,x\r\n"},
        {"an empty header cell", "APPLICATIONNAME,,CLASSNAME,MUTEX\r\n"},
        {"a line too long to load", "APPLICATIONNAME,CLASSNAME,MUTEX\r\n" + std::string(2047, 'x') + "\r\n"},
        {"too many cells", "APPLICATIONNAME,CLASSNAME,MUTEX\r\n" + std::string(80, ',') + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteList(c.list);
        const std::string closers = ClosersMessage(FolderPath("appcloser.exe"));
        StartCase();
        const CheckerRun run = Check({ListPath(), "--json"});
        EXPECT_EQ(run.exitCode, app::check::kExitUnusable);
        EXPECT_EQ(run.error, closers + "\n");
        EXPECT_EQ(run.output, "");
    }
}

}  // namespace
}  // namespace checktest
