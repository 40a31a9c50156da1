// Each kind of warning with a list that draws it, and lists like those that
// must not; and the list author's guide, whose table of warnings has a row
// for each kind.
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "app/check/list_check.h"
#include "app/check/warning.h"
#include "rtl/file_operations.h"
#include "tests/app/check/checker_fixture.h"
#include "tests/support/test_paths.h"

namespace checktest {
namespace {

using app::check::WarningKind;
using sys::testing::FakeWindow;
using Json = nlohmann::json;

// One byte more than the 80 the closer uses; ASCII, so that characters and bytes are the same
// number.
const std::string Long81(81, 'x');

// Count stands after the last kind, so its value is the number of kinds, and the loops from 0 up
// to it visit each kind as long as the enumerators are numbered without gaps.
constexpr int kWarningKinds = static_cast<int>(WarningKind::Count);

// How the guide's table of warnings names a kind, in its first column. A
// kind without its name here fails the build (-Wswitch).
std::string GuideEntryOf(WarningKind kind) {
    switch (kind) {
        case WarningKind::EmptyClassName: return "CLASSNAME is empty";
        case WarningKind::FoundByTitle: return "no window has the class; the window found has it as its title";
        case WarningKind::SeveralWindowsOfClass: return "several top-level windows have the class";
        case WarningKind::ClassOfSeveralPrograms:
            return "windows of the class belong to several programs (it names each program and its process id)";
        case WarningKind::ValueCut: return "a value is longer than 80 bytes";
        case WarningKind::ExtraCells: return "the line has more cells than the header";
        case WarningKind::BlanksRemoved: return "blanks around a value are removed";
        case WarningKind::RepeatedRow: return "the row repeats an earlier row";
        case WarningKind::OtherNamespace:
            return "MUTEX carries a namespace prefix other than `Global\\` (`Local\\`, `Session\\1\\`)";
        case WarningKind::SharedSystemClass:
            return "CLASSNAME is a system class shared by many programs (`#32770` dialogs, `Edit`, "
                   "`ConsoleWindowClass`, ...)";
        case WarningKind::SimilarClass:
            return "no window has the class, but a visible window has one a letter or two apart";
        case WarningKind::NoListFile: return "(the list file does not exist)";
        case WarningKind::ServicesSession: return "(the checker runs in session 0: a service or the system account)";
        case WarningKind::Count: break;
    }
    return "";
}

// The first cells of the rows of the guide's table of warnings, in order.
std::vector<std::string> GuideTableOfWarnings() {
    const std::string guide(rtl::ReadFileText(test::paths::SourceFile("docs/list-format.md")).View());
    // The line break in front makes the match begin at the start of a line, and the one at the end
    // puts table + header.size() on the first character of the first row. A change to the guide's
    // column titles must be made here too.
    const std::string header = "\n| warning | why it matters |\n|---|---|\n";
    const size_t table = guide.find(header);
    std::vector<std::string> entries;
    // Without the table the result is empty, which the test below reports as a difference.
    if (table == std::string::npos) return entries;
    // The table ends at the first line that does not begin with "| ". At the very end of the
    // guide, line equals its size; compare() then sees an empty string and ends the loop, where a
    // position beyond the size would throw.
    for (size_t line = table + header.size(); guide.compare(line, 2, "| ") == 0;) {
        const size_t end = guide.find(" | ", line);
        const size_t next = guide.find('\n', line);
        // When end is greater than next, the separator found belongs to a later line: this row has
        // no second cell, and reading stops instead of joining two lines into one entry.
        if (end == std::string::npos || next == std::string::npos || end > next) break;
        // The 2 skips the "| " in front. For "| CLASSNAME is empty | ..." with line at 0, end is
        // 20, and the 18 characters from position 2 are the entry.
        entries.push_back(guide.substr(line + 2, end - line - 2));
        line = next + 1;
    }
    return entries;
}

TEST(CheckerWarnings, TheGuidesTableHasARowForEachKindInItsOrder) {
    std::vector<std::string> expected;
    // Expected follows the numbering of the enum, and the vectors are compared whole, so a row
    // that is missing, added, reworded or moved fails the test.
    for (int kind = 0; kind < kWarningKinds; ++kind) expected.push_back(GuideEntryOf(static_cast<WarningKind>(kind)));
    EXPECT_EQ(GuideTableOfWarnings(), expected)
        << "docs/list-format.md's table of warnings should have a row for each kind of app/check/warning.h, in its "
           "order";
}

// One list with its desktop and the single warning it must draw. A case never expects two
// warnings, so each list has to be free of everything but the point it makes.
struct WarningCase {
    const char* what;
    std::optional<std::string> rows;  // under the usual header; none: there is no list file
    std::function<void()> desktop;    // windows, mutexes and the session the case needs
    size_t row;                       // 1-based row that draws the warning; 0: the list's own, or none
    std::optional<WarningKind> kind;  // none: nothing to warn of
    // Cases without a kind leave this out. A case with a kind must set it, since an empty text is
    // a prefix of every warning and would check nothing.
    const char* warning = "";         // the start of the warning
};

// Stands in for an empty std::function, which would throw std::bad_function_call when the loop
// calls desktop().
void NoSetup() {}

TEST_F(Checker, WarnsOfListsThatWouldNotDoWhatTheySeem) {
    const WarningCase cases[] = {
        {"empty class name", "Editor,,editor\r\n", NoSetup, 1, WarningKind::EmptyClassName,
         "CLASSNAME is empty: it matches no window, so this row can never close anything"},
        {"a window found only by its title", "Editor,Editor Main,editor\r\n",
         [] {
             sys::testing::OpenWindow(FakeWindow{"EditorFrame", "Editor Main"});
         },
         1, WarningKind::FoundByTitle, "no window has the class \"Editor Main\"; the window found has it as its title"},
        {"several windows of the class", "Editor,EditorClass,editor\r\n",
         [] {
             sys::testing::OpenWindow(FakeWindow{"EditorClass", "a.txt"});
             sys::testing::OpenWindow(FakeWindow{"editorclass", "b.txt"});
         },
         1, WarningKind::SeveralWindowsOfClass,
         "2 top-level windows have the class \"EditorClass\": each request goes to the first one found only"},
        {"windows of the class in two programs", "Browser,Chrome_WidgetWin_1,\r\n",
         [] {
             sys::testing::OpenWindow(FakeWindow{"Chrome_WidgetWin_1", "Mail", {}, 1, 12, "mail.exe"});
             sys::testing::OpenWindow(FakeWindow{"Chrome_WidgetWin_1", "Page", {}, 1, 40, "browser.exe"});
             sys::testing::OpenWindow(FakeWindow{"Chrome_WidgetWin_1", "Other page", {}, 1, 40, "browser.exe"});
         },
         1, WarningKind::ClassOfSeveralPrograms,
         "windows of the class \"Chrome_WidgetWin_1\" belong to 2 programs, mail.exe (process 12) and browser.exe "
         "(process 40): the closer asks whichever window it finds first to close, which may belong to another "
         "program than the one meant"},
        {"a value cut at 80 bytes", "Editor,EditorClass," + Long81 + "\r\n", NoSetup, 1, WarningKind::ValueCut,
         "MUTEX is 81 bytes long: the closer uses only its first 80"},
        {"a quoted value cut at 80 bytes", "\"" + Long81 + "\",EditorClass,editor\r\n", NoSetup, 1,
         WarningKind::ValueCut, "APPLICATIONNAME is 81 bytes long"},
        {"cells beyond the three columns", "Editor,EditorClass,editor,extra,more\r\n", NoSetup, 1,
         WarningKind::ExtraCells, "the line has 5 cells, 2 more than the header names: those are never read"},
        {"blanks trimmed", "Editor,\tEditorClass ,editor\r\n", NoSetup, 1, WarningKind::BlanksRemoved,
         "blanks around CLASSNAME are removed: the closer uses \"EditorClass\""},
        {"a repeated row", "Editor,EditorClass,editor\r\nViewer,ViewerClass,\r\n\"Editor\",EditorClass,editor\r\n",
         NoSetup, 3, WarningKind::RepeatedRow, "repeats row 1: the closer handles it a second time"},
        {"a namespace prefix other than Global", "Editor,EditorClass,Local\\editor\r\n", NoSetup, 1,
         WarningKind::OtherNamespace,
         "MUTEX carries the namespace prefix \"Local\\\": the closer always probes the system-wide namespace, as "
         "\"Global\\Local\\editor\""},
        {"a system class", "Settings,#32770,\r\n", NoSetup, 1, WarningKind::SharedSystemClass,
         "CLASSNAME \"#32770\" is a system class shared by many programs (dialog boxes)"},
        {"a class a letter apart from a visible window's", "Notepad,Notpad,\r\n",
         [] {
             sys::testing::OpenWindow(FakeWindow{"Notepad", "Untitled - Notepad"});
         },
         1, WarningKind::SimilarClass,
         "no window has the class \"Notpad\", but a visible window has the class \"Notepad\": if that is the "
         "application, write its class as it is; the closer counts this row as not running"},
        {"no list file", std::nullopt, NoSetup, 0, WarningKind::NoListFile,
         "the file does not exist: the closer reads it as an empty list and closes nothing"},
        {"the checker in session 0", "Editor,EditorClass,editor\r\n", [] { sys::testing::SetSession(0); }, 0,
         WarningKind::ServicesSession,
         "the checker runs in session 0 (a service or the system account): the windows of users' sessions cannot "
         "be seen"},
        // Alike, but nothing to warn of.
        {"a value of exactly 80 bytes", "Editor,EditorClass," + std::string(80, 'x') + "\r\n", NoSetup, 0, {}},
        {"a separator inside quotes", "\"Editor, Pro\",EditorClass,editor\r\n", NoSetup, 0, {}},
        {"blanks inside quotes", "\" Editor \",EditorClass,editor\r\n", NoSetup, 0, {}},
        {"the Global prefix", "Editor,EditorClass,GLOBAL\\editor\r\n", NoSetup, 0, {}},
        {"rows that differ in one value", "Editor,EditorClass,editor\r\nEditor,EditorClass,other\r\n", NoSetup, 0, {}},
        {"one window of the class",
         "Editor,EditorClass,editor\r\n",
         [] {
             sys::testing::OpenWindow(FakeWindow{"EditorClass", "EditorClass"});
         },
         0,
         {}},
        {"a MUTEX whose second byte reads as a backslash (\u8868 in Shift-JIS)",
         "Editor,EditorClass,\x95\x5C\r\n",
         [] { rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis); },
         0,
         {}},
        {"a class apart only from an invisible window's",
         "Notepad,Notpad,\r\n",
         [] {
             FakeWindow hidden{"Notepad", ""};
             hidden.visible = false;
             sys::testing::OpenWindow(hidden);
         },
         0,
         {}},
        {"a short class two letters from a visible one",
         "Editor,Ed,\r\n",
         [] {
             sys::testing::OpenWindow(FakeWindow{"Edit", "Edit"});
         },
         0,
         {}},
        {"a user's session", "Editor,EditorClass,editor\r\n", [] { sys::testing::SetSession(2); }, 0, {}},
    };
    std::set<WarningKind> drawn;
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        std::filesystem::remove(ListPath());
        if (c.rows) WriteRows(*c.rows);
        c.desktop();
        // What the author reads, and the kinds behind it.
        const Json report = CheckJson(c.kind ? app::check::kExitWarnings : app::check::kExitClean);
        const app::check::ListCheck check = app::check::CheckList(ListPath());
        ASSERT_EQ(report["rows"].size(), check.rows.size());

        const bool ofTheList = c.kind && c.row == 0;
        const std::vector<std::string> listWarnings = report["warnings"];
        ASSERT_EQ(listWarnings.size(), ofTheList ? 1u : 0u) << report.dump();
        if (ofTheList) {
            EXPECT_EQ(listWarnings[0].rfind(c.warning, 0), 0u) << listWarnings[0];
            EXPECT_EQ(check.listWarnings[0].kind, *c.kind);
            drawn.insert(check.listWarnings[0].kind);
        }
        for (size_t i = 0; i < check.rows.size(); ++i) {
            const std::vector<std::string> warnings = report["rows"][i]["warnings"];
            if (i + 1 != c.row) {
                EXPECT_TRUE(warnings.empty()) << report["rows"][i].dump();
                continue;
            }
            ASSERT_EQ(warnings.size(), 1u) << report["rows"][i].dump();
            EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
            EXPECT_EQ(check.rows[i].warnings[0].kind, *c.kind);
            drawn.insert(check.rows[i].warnings[0].kind);
        }
    }
    for (int kind = 0; kind < kWarningKinds; ++kind) {
        EXPECT_EQ(drawn.count(static_cast<WarningKind>(kind)), 1u)
            << "no case draws the warning the guide lists as: " << GuideEntryOf(static_cast<WarningKind>(kind));
    }
}

TEST_F(Checker, CountsTheCellsOfALineAgainstTheColumnsTheFilesHeaderNames) {
    // The table adds the column the header lacks to every row; the count is
    // of the cells the file holds.
    WriteList("APPLICATIONNAME,CLASSNAME\r\nEditor,EditorClass,editor\r\n");
    const Json report = CheckJson(app::check::kExitWarnings);
    const std::vector<std::string> warnings = report["rows"][0]["warnings"];
    ASSERT_EQ(warnings.size(), 1u) << report.dump();
    EXPECT_EQ(warnings[0].rfind("the line has 3 cells, 1 more than the header names", 0), 0u) << warnings[0];
}

TEST_F(Checker, OneRowCanDrawSeveralWarnings) {
    // Four cells under three columns, blanks around the first value, a system class and a
    // namespace prefix: four warnings from the text of one row, with no window opened. The checks
    // below also fix their order, in which the MUTEX warning comes before the CLASSNAME one
    // although the columns stand the other way round.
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
