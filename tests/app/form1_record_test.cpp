// The record of a run in the debug output, and a run on a window station no
// one sees: every box passed over at once, as if answered, and written to
// the record instead.
#include "app/close_policy.h"
#include "tests/app/form1_fixture.h"

namespace apptest {
namespace {

using sys::testing::CloseBehaviour;
using sys::testing::FakeWindow;
using Lines = std::vector<std::string>;

// Runs Form1 against the in-memory system and compares the lines it leaves in the debug output
// with the expected record. A test lays out the list, windows and mutexes, then calls Run, then
// reads DebugLines; in the case tables StartCase comes before that setup. Recorded puts the
// program's name in front of the expected lines, while LinesFrom and the tail comparison cut the
// actual record down to the part under test. The constant takes its number from kMaxCloseRequests,
// so a changed limit needs no edit here, and its trailing space lets a case append "to 0x1:
// handled".
const std::string kLastRequest = "row 1: close request " + std::to_string(app::kMaxCloseRequests) + " ";

// The record's lines with the program's name in front.
Lines Recorded(const Lines& lines) {
    Lines recorded;
    for (const std::string& line : lines) recorded.push_back("appcloser: " + line);
    return recorded;
}

// The lines from the first that begins with prefix on.
Lines LinesFrom(const std::string& prefix) {
    const Lines& all = sys::testing::DebugLines();
    auto first =
        std::find_if(all.begin(), all.end(), [&](const std::string& line) { return line.starts_with(prefix); });
    // Without a match first equals all.end(), so the result is empty and the caller's comparison
    // fails.
    return Lines(first, all.end());
}

TEST_F(Form1Run, RecordsEveryStepOfARun) {
    WriteRows("Editor,EditorClass,editor\r\nNotes,NotesClass,\r\n");
    const sys::WindowHandle editor = sys::testing::OpenWindow(
        FakeWindow{"EditorClass", "Editor - a.txt", CloseBehaviour::ClosesAtFirstRequest, 1, 4242, "editor.exe"});

    EXPECT_EQ(Run(), 1);

    const std::string handle = "0x" + std::to_string(editor.Value());
    EXPECT_EQ(WalkRecord(),
              Recorded({"list " + ListPath() + ": 2 rows, code page 65001",
                        "row 1: APPLICATIONNAME \"Editor\", CLASSNAME \"EditorClass\", MUTEX \"editor\"",
                        "row 1: probe Global\\editor: no such mutex",
                        "row 1: window " + handle +
                            " \"Editor - a.txt\", class \"EditorClass\", process 4242 (editor.exe), found by class",
                        "row 1: close request 1 to " + handle + ": handled", "row 1: after the pause: gone",
                        "row 1: process 4242 (editor.exe): ended with its window", "row 1: closed",
                        "row 2: APPLICATIONNAME \"Notes\", CLASSNAME \"NotesClass\", MUTEX \"\"",
                        "row 2: probe Global\\: no such mutex", "row 2: window: none found",
                        "row 2: not running: counts as closed", "exit code 1"}));
}

TEST_F(Form1Run, RecordsWhatKeptAnApplicationOpen) {
    // In the title case "ViewerClass" is the window's title, not its class. The requests reach it,
    // but the look after the last pause goes by class only and finds nothing, so the row counts as
    // closed and the run ends with 1 although the window never closes.
    const struct {
        const char* what;
        FakeWindow window;  // className empty: no window
        const char* heldMutex;
        Lines lastLines;  // from the row's probe on
    } cases[] = {
        {"still open",
         FakeWindow{"ViewerClass", "Viewer", CloseBehaviour::NeverCloses},
         nullptr,
         {kLastRequest + "to 0x1: handled", "row 1: after the pause, by class only: still there (0x1): still open",
          "box (error), shown and answered: Viewerは終了できませんでした。", "exit code 0"}},
        {"higher rights",
         FakeWindow{"ViewerClass", "Viewer", CloseBehaviour::RunsWithHigherRights},
         nullptr,
         {kLastRequest + "to 0x1: not delivered: access denied, the program runs with higher rights "
                         "(system code 5)",
          "row 1: after the pause, by class only: still there (0x1): still open",
          "box (error), shown and answered: Viewerは終了できませんでした。", "exit code 0"}},
        {"found by its title only",
         FakeWindow{"OtherClass", "ViewerClass", CloseBehaviour::NeverCloses},
         nullptr,
         {kLastRequest + "to 0x1: handled",
          "row 1: after the pause, by class only: none: gone (a window found by its title is never reported)",
          "row 1: closed", "exit code 1"}},
        {"held by another user",
         FakeWindow{},
         "Global\\viewer",
         {"row 1: probe Global\\viewer: exists, refused to this user (system code 5)",
          "row 1: window: none found: held by another user",
          "box (error), shown and answered: Viewerは別のユーザーが使用しているため終了できませんでした。",
          "exit code 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        WriteRows("Viewer,ViewerClass,viewer\r\n");
        if (!c.window.className.empty()) sys::testing::OpenWindow(c.window);
        if (c.heldMutex) sys::testing::AddRefusedMutex(c.heldMutex);
        // The exit code is checked through the last line of the record.
        Run();
        const Lines& lines = sys::testing::DebugLines();
        // Keeps the subtraction below inside the vector: with fewer lines than expected, it would
        // reach back before the beginning. For "still open" the last four lines are compared.
        ASSERT_GE(lines.size(), c.lastLines.size());
        EXPECT_EQ(Lines(lines.end() - static_cast<std::ptrdiff_t>(c.lastLines.size()), lines.end()),
                  Recorded(c.lastLines));
    }
}

TEST_F(Form1Run, RecordsTheRequestsAndLooksOfAnApplicationClosedAtTheThird) {
    WriteRows("Slow,SlowClass,\r\n");
    // The looks after requests 1 and 2 still find the window, the one after request 3 does not.
    // Process 1000 and app.exe are not set here, so they come from FakeWindow's defaults.
    sys::testing::OpenWindow(FakeWindow{"SlowClass", "Slow", CloseBehaviour::ClosesAfterRequests, 3});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(LinesFrom("appcloser: row 1: close request 1"),
              Recorded({"row 1: close request 1 to 0x1: handled", "row 1: after the pause: still there (0x1)",
                        "row 1: close request 2 to 0x1: handled", "row 1: after the pause: still there (0x1)",
                        "row 1: close request 3 to 0x1: handled", "row 1: after the pause: gone",
                        "row 1: process 1000 (app.exe): ended with its window", "row 1: closed", "exit code 1"}));
}

TEST_F(Form1Run, RecordsHowTheListReadAndWhereItRan) {
    const struct {
        const char* what;
        const char* list;  // null: no file
        Lines lines;
        std::uint32_t session = 1;
    } cases[] = {
        {"no list", nullptr, {"list %: no such file, nothing to close", "exit code 1"}},
        {"header only", "APPLICATIONNAME,CLASSNAME,MUTEX\r\n", {"list %: 0 rows, code page 65001", "exit code 1"}},
        {"in session 0, where no user's window is seen",
         nullptr,
         {"session 0 (a service or the system account): the windows of users' sessions cannot be seen from here",
          "list %: no such file, nothing to close", "exit code 1"},
         0},
        {"unreadable",
         "APPLICATIONNAME,CLASSNAME,NOTES\r\n",
         {"list % cannot be read: %: line 1: ProcessCsvHeaderRow: Field NOTES found in file, but not in field "
          "definitions",
          "box (plain), shown and answered: %: line 1: ProcessCsvHeaderRow: Field NOTES found in file, but not in "
          "field "
          "definitions",
          "exit code 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        RemoveList();
        if (c.list) WriteList(c.list);
        sys::testing::SetSession(c.session);
        Run();
        Lines expected;
        for (std::string line : c.lines) {
            for (size_t at; (at = line.find('%')) != std::string::npos;) line.replace(at, 1, ListPath());
            expected.push_back(line);
        }
        EXPECT_EQ(WalkRecord(), Recorded(expected));
    }
}

TEST_F(Form1Run, OnAWindowStationNoOneSeesEveryBoxIsPassedOverAndRecorded) {
    // Null rows select the unreadable list, and a null box takes the expected text from the box
    // itself.
    const struct {
        const char* what;
        const char* rows;
        const char* heldMutex;
        int exitCode;
        ui::testing::BoxKind kind;
        const char* box;
    } cases[] = {
        {"still open", "Viewer,ViewerClass,viewer\r\n", nullptr, 0, ui::testing::BoxKind::Error,
         "Viewerは終了できませんでした。"},
        {"held by another user", "Ledger,LedgerClass,ledger\r\n", "Global\\ledger", 0, ui::testing::BoxKind::Error,
         "Ledgerは別のユーザーが使用しているため終了できませんでした。"},
        {"unreadable list", nullptr, nullptr, 0, ui::testing::BoxKind::Plain, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        ui::testing::SetWindowStationVisible(false);
        if (c.rows) {
            WriteRows(c.rows);
        } else {
            WriteList("APPLICATIONNAME;CLASSNAME;MUTEX\r\n");
        }
        // Open in all the cases, though only the first list names its class. The Ledger row
        // therefore meets a mutex without a window, which is reported as held by another user.
        sys::testing::OpenWindow(FakeWindow{"ViewerClass", "Viewer", CloseBehaviour::NeverCloses});
        if (c.heldMutex) sys::testing::AddExistingMutex(c.heldMutex);

        EXPECT_EQ(Run(), c.exitCode) << "as when the box is answered";

        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_FALSE(Boxes()[0].shown);
        EXPECT_EQ(Boxes()[0].kind, c.kind);
        EXPECT_EQ(ui::testing::TimerTicks(), 1) << "a box passed over runs no message loop";
        // For the unreadable list this checks only that the record repeats the box's own text, not
        // what that text says.
        const std::string text = c.box ? std::string(c.box) : ui::Utf8Of(Boxes()[0].text);
        const std::string kind = c.kind == ui::testing::BoxKind::Error ? "error" : "plain";
        EXPECT_EQ(
            LinesFrom("appcloser: box"),
            Recorded({"box (" + kind + "), not shown (no one can see this window station): " + text, "exit code 0"}));
    }
}

}  // namespace
}  // namespace apptest
