// A list the closer cannot read: the checker shows the closer's own message,
// and for the common mistakes in the first line, what to change.
#include "app/program.h"
#include "tests/app/check/checker_fixture.h"
#include "ui/testing/ui_doubles.h"

namespace checktest {
namespace {

// The text of the box the closer shows for the list, run against the doubles.
std::string ClosersMessage(const std::string& folderProgram) {
    // Clears the boxes of earlier runs, as the message counts only if exactly one box was shown.
    ui::testing::Reset();
    // The closer is given no path to the list. It runs as a program in the test's folder, and the
    // caller checks that its message names the list there.
    rtl::testing::SetModuleFileName(folderProgram);
    app::RunProgram();
    const auto& boxes = ui::testing::ShownBoxes();
    // With no box or several, the text in parentheses is returned instead of reading boxes[0]. It
    // does not begin with the list's path, so the caller's first check fails and shows it.
    const std::string message = boxes.size() == 1 ? ui::testing::ShownUtf8(boxes[0].text) : "(no single box)";
    // The message is a string of its own by now, so clearing the doubles does not affect it.
    ui::testing::Reset();
    return message;
}

TEST_F(Checker, AListTheCloserCannotReadGivesTheClosersMessageAndAHint) {
    const std::string header = "APPLICATIONNAME,CLASSNAME,MUTEX\r\n";
    const struct {
        const char* what;
        std::string list;
        const char* hint;  // the line after the closer's message; null: none
        int line = 1;      // the line of the list the message names
    } cases[] = {
        {"a column the definition lacks", "APPLICATIONNAME,CLASSNAME,MUTEX,NOTES\r\nEditor,EditorClass,editor,x\r\n",
         "hint: \"NOTES\" in the header is no column of a list, whose header names APPLICATIONNAME,CLASSNAME,MUTEX "
         "only: take that column out, its name here and its cell in every row"},
        {"a shortened column", "APPNAME,CLASSNAME,MUTEX\r\nEditor,EditorClass,editor\r\n",
         "hint: \"APPNAME\" in the header is no column of a list: write APPLICATIONNAME"},
        {"an empty name where a column is missing", "APPLICATIONNAME,,MUTEX\r\n",
         "hint: the header has an empty name where a column is missing: write CLASSNAME there, so that it names "
         "APPLICATIONNAME,CLASSNAME,MUTEX"},
        {"a misspelt column", "APPLICATIONAME,CLASSNAME,MUTEX\r\nEditor,EditorClass,editor\r\n",
         "hint: \"APPLICATIONAME\" in the header is no column of a list: write APPLICATIONNAME"},
        {"a misspelt column in other letter case", "ApplicationName,ClassNames,Mutex\r\n",
         "hint: \"ClassNames\" in the header is no column of a list: write CLASSNAME"},
        {"a misspelt column among names in quotes", "\"APPLICATIONNAME\",\"CLASNAME\",\"MUTEX\"\r\n",
         "hint: \"CLASNAME\" in the header is no column of a list: write CLASSNAME"},
        {"an empty header cell", "APPLICATIONNAME,,CLASSNAME,MUTEX\r\n",
         "hint: the header has an empty name: take out the comma too many, so that it reads "
         "APPLICATIONNAME,CLASSNAME,MUTEX"},
        {"no header line", "Sales Editor,SalesEditorMainWindow,SalesEditorRunning\r\nViewer,ViewerFrame,\r\n",
         "hint: the first line is not the header: it holds \"Sales Editor\", \"SalesEditorMainWindow\", "
         "\"SalesEditorRunning\". A list begins with the line APPLICATIONNAME,CLASSNAME,MUTEX"},
        {"semicolons", "APPLICATIONNAME;CLASSNAME;MUTEX\r\nEditor;EditorClass;editor\r\n",
         "hint: the header is one cell that holds \";\": the list is separated by semicolons, and the closer reads "
         "commas only. Save it as comma-separated values (Excel: \"CSV (Comma delimited)\"), or put commas in their "
         "place"},
        {"tabs", "APPLICATIONNAME\tCLASSNAME\tMUTEX\r\n",
         "hint: the header is one cell that holds tabs: the list is separated by tabs, and the closer reads commas "
         "only. Save it as comma-separated values (Excel: \"CSV (Comma delimited)\"), or put commas in their place"},
        {"a line too long to load", header + std::string(2047, 'x') + "\r\n", nullptr, 2},
        {"too many cells", header + "Editor,EditorClass,editor\r\n" + std::string(80, ',') + "\r\n", nullptr, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteList(c.list);
        const std::string closers = ClosersMessage(FolderPath("appcloser.exe"));
        EXPECT_EQ(closers.rfind(ListPath() + ": line " + std::to_string(c.line) + ": ", 0), 0u) << closers;
        StartCase();
        const CheckerRun run = Check({ListPath(), "--json"});
        EXPECT_EQ(run.exitCode, app::check::kExitUnusable);
        EXPECT_EQ(run.error, closers + "\n" + (c.hint ? std::string(c.hint) + "\n" : ""));
        EXPECT_EQ(run.output, "");
    }
}

}  // namespace
}  // namespace checktest
