// Each warning with the row that draws it, and rows like it that must not.
#include <functional>

#include "tests/app/check/checker_fixture.h"
#include "tests/support/test_paths.h"

namespace checktest {
namespace {

using sys::testing::FakeWindow;
using Json = nlohmann::json;

const std::string Long81(81, 'x');

struct WarningCase {
    const char* what;
    std::string rows;               // under the usual header
    std::function<void()> desktop;  // windows and mutexes the case needs
    size_t row;                     // 1-based row that draws the warning; 0: none does
    const char* warning;            // the start of the warning
    const char* guideEntry = "";    // how the guide's table of warnings names it
};

void NoSetup() {}

TEST_F(Checker, WarnsOfRowsThatWouldNotDoWhatTheySeem) {
    const WarningCase cases[] = {
        {"empty class name", "Editor,,editor\r\n", NoSetup, 1,
         "CLASSNAME is empty: it matches no window, so this row can never close anything", "CLASSNAME is empty"},
        {"a window found only by its title", "Editor,Editor Main,editor\r\n",
         [] {
             sys::testing::OpenWindow(FakeWindow{"EditorFrame", "Editor Main"});
         },
         1, "no window has the class \"Editor Main\"; the window found has it as its title",
         "no window has the class; the window found has it as its title"},
        {"several windows of the class", "Editor,EditorClass,editor\r\n",
         [] {
             sys::testing::OpenWindow(FakeWindow{"EditorClass", "a.txt"});
             sys::testing::OpenWindow(FakeWindow{"editorclass", "b.txt"});
         },
         1, "2 top-level windows have the class \"EditorClass\": each request goes to the first one found only",
         "several top-level windows have the class"},
        {"windows of the class in two programs", "Browser,Chrome_WidgetWin_1,\r\n",
         [] {
             sys::testing::OpenWindow(FakeWindow{"Chrome_WidgetWin_1", "Mail", {}, 1, 12, "mail.exe"});
             sys::testing::OpenWindow(FakeWindow{"Chrome_WidgetWin_1", "Page", {}, 1, 40, "browser.exe"});
             sys::testing::OpenWindow(FakeWindow{"Chrome_WidgetWin_1", "Other page", {}, 1, 40, "browser.exe"});
         },
         1,
         "windows of the class \"Chrome_WidgetWin_1\" belong to 2 programs, mail.exe (process 12) and browser.exe "
         "(process 40): the closer asks whichever window it finds first to close, which may belong to another "
         "program than the one meant",
         "windows of the class belong to several programs (it names each program and its process id)"},
        {"a value cut at 80 bytes", "Editor,EditorClass," + Long81 + "\r\n", NoSetup, 1,
         "MUTEX is 81 bytes long: the closer uses only its first 80", "a value is longer than 80 bytes"},
        {"a quoted value cut at 80 bytes", "\"" + Long81 + "\",EditorClass,editor\r\n", NoSetup, 1,
         "APPLICATIONNAME is 81 bytes long", "a value is longer than 80 bytes"},
        {"cells beyond the three columns", "Editor,EditorClass,editor,extra,more\r\n", NoSetup, 1,
         "the line has 5 cells, 2 more than the header names: those are never read",
         "the line has more cells than the header"},
        {"blanks trimmed", "Editor,\tEditorClass ,editor\r\n", NoSetup, 1,
         "blanks around CLASSNAME are removed: the closer uses \"EditorClass\"", "blanks around a value are removed"},
        {"a repeated row", "Editor,EditorClass,editor\r\nViewer,ViewerClass,\r\n\"Editor\",EditorClass,editor\r\n",
         NoSetup, 3, "repeats row 1: the closer handles it a second time", "the row repeats an earlier row"},
        {"a namespace prefix other than Global", "Editor,EditorClass,Local\\editor\r\n", NoSetup, 1,
         "MUTEX carries the namespace prefix \"Local\\\": the closer always probes the system-wide namespace, as "
         "\"Global\\Local\\editor\"",
         "MUTEX carries a namespace prefix other than `Global\\` (`Local\\`, `Session\\1\\`)"},
        {"a system class", "Settings,#32770,\r\n", NoSetup, 1,
         "CLASSNAME \"#32770\" is a system class shared by many programs (dialog boxes)",
         "CLASSNAME is a system class shared by many programs (`#32770` dialogs, `Edit`, `ConsoleWindowClass`, ...)"},
        // Alike, but nothing to warn of.
        {"a value of exactly 80 bytes", "Editor,EditorClass," + std::string(80, 'x') + "\r\n", NoSetup, 0, ""},
        {"a separator inside quotes", "\"Editor, Pro\",EditorClass,editor\r\n", NoSetup, 0, ""},
        {"blanks inside quotes", "\" Editor \",EditorClass,editor\r\n", NoSetup, 0, ""},
        {"the Global prefix", "Editor,EditorClass,GLOBAL\\editor\r\n", NoSetup, 0, ""},
        {"rows that differ in one value", "Editor,EditorClass,editor\r\nEditor,EditorClass,other\r\n", NoSetup, 0, ""},
        {"one window of the class", "Editor,EditorClass,editor\r\n",
         [] {
             sys::testing::OpenWindow(FakeWindow{"EditorClass", "EditorClass"});
         },
         0, ""},
    };
    // Every warning has its line in the table of the list author's guide.
    const std::string guide(rtl::ReadFileText(test::paths::SourceFile("docs/list-format.md")).View());
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        WriteRows(c.rows);
        c.desktop();
        const Json report = CheckJson(c.row ? app::check::kExitWarnings : app::check::kExitClean);
        for (const Json& row : report["rows"]) {
            const std::vector<std::string> warnings = row["warnings"];
            if (row["row"] != c.row) {
                EXPECT_TRUE(warnings.empty()) << row.dump();
                continue;
            }
            ASSERT_EQ(warnings.size(), 1u) << row.dump();
            EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
            EXPECT_NE(guide.find("\n| " + std::string(c.guideEntry) + " | "), std::string::npos)
                << "docs/list-format.md should list the warning as: " << c.guideEntry;
        }
    }
}

TEST_F(Checker, OneRowCanDrawSeveralWarnings) {
    WriteRows(" Dialog ,#32770,Local\\dialog,extra\r\n");
    const Json report = CheckJson(app::check::kExitWarnings);
    const std::vector<std::string> warnings = report["rows"][0]["warnings"];
    ASSERT_EQ(warnings.size(), 4u) << report.dump();
    EXPECT_EQ(warnings[0].rfind("the line has 4 cells", 0), 0u);
    EXPECT_EQ(warnings[1].rfind("blanks around APPLICATIONNAME", 0), 0u);
    EXPECT_EQ(warnings[2].rfind("MUTEX carries the namespace prefix", 0), 0u);
    EXPECT_EQ(warnings[3].rfind("CLASSNAME \"#32770\" is a system class", 0), 0u);
}

}  // namespace
}  // namespace checktest
