// The dry run: for each row, what the closer would read, probe, find and do.
#include "app/close_policy.h"
#include "rtl/testing/system_doubles.h"
#include "sys/testing/fake_sessions.h"
#include "tests/app/check/checker_fixture.h"

namespace checktest {
namespace {

using sys::testing::FakeWindow;
using Json = nlohmann::json;

// Puts one row for each kind of answer through a single run: found by class, found by title, mutex
// there without a window, mutex refused, probe failed, and nothing found at all. The table below
// holds the expected report in row order.
TEST_F(Checker, ReportsWhatTheCloserWouldDoWithEachRow) {
    WriteRows(
        "Editor,EditorClass,editor\r\n"
        "Viewer,Viewer Main,Global\\viewer\r\n"
        "Remote,RemoteClass,remote\r\n"
        "Locked,LockedClass,locked\r\n"
        "Odd,OddClass,odd\r\n"
        "Notes,NotesClass,\r\n");
    // The first window opened gets handle 1 and the viewer's gets 2, as neither asks for a handle
    // of its own.
    const sys::WindowHandle editor = sys::testing::OpenWindow(
        FakeWindow{"EditorClass", "Editor - a.txt", sys::testing::CloseBehaviour::NeverCloses, 1, 4242, "editor.exe"});
    // Found only through its title: its class is another.
    const sys::WindowHandle viewer = sys::testing::OpenWindow(
        FakeWindow{"ViewerFrame", "Viewer Main", sys::testing::CloseBehaviour::NeverCloses, 1, 77, "viewer.exe"});
    sys::testing::AddExistingMutex("Global\\remote");
    sys::testing::AddRefusedMutex("Global\\locked");
    sys::testing::AddFailingMutex("Global\\odd", 6);

    const Json report = CheckJson(app::check::kExitWarnings);

    EXPECT_EQ(report["list"], ListPath());
    // A null pointer stands for a JSON null. A mutex name without prefix is probed under
    // "Global\", one that has it is not prefixed twice, and an empty one is probed as the bare
    // prefix. Codes 183 (already exists) and 5 (access denied) both count as an existing mutex;
    // with no window to be found, the action is then "held-by-other-user". Any other failure, like
    // the scripted 6, gives "error" and no action. Only the window found by class leads to a wait
    // for its program.
    const struct {
        const char* application;
        const char* probe;
        const char* mutexState;
        int systemCode;
        const char* action;
        sys::WindowHandle window;
        const char* foundBy;
        const char* afterWindowGone;
    } expected[] = {
        {"Editor", "Global\\editor", "absent", 0, "close", editor, "class", "wait-for-program"},
        {"Viewer", "Global\\viewer", "absent", 0, "close", viewer, "title", "nothing"},
        {"Remote", "Global\\remote", "exists", 183, "held-by-other-user", {}, nullptr, nullptr},
        {"Locked", "Global\\locked", "exists", 5, "held-by-other-user", {}, nullptr, nullptr},
        {"Odd", "Global\\odd", "error", 6, "none", {}, nullptr, nullptr},
        {"Notes", "Global\\", "absent", 0, "none", {}, nullptr, nullptr},
    };
    // Must stop the test on a mismatch, because the loop indexes the report's rows by the size of
    // the table.
    ASSERT_EQ(report["rows"].size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Json& row = report["rows"][i];
        SCOPED_TRACE(row.dump());
        EXPECT_EQ(row["row"], i + 1);
        EXPECT_EQ(row["application"], expected[i].application);
        EXPECT_EQ(row["probe"], expected[i].probe);
        EXPECT_EQ(row["mutexState"], expected[i].mutexState);
        EXPECT_EQ(row["systemCode"], expected[i].systemCode);
        EXPECT_EQ(row["action"], expected[i].action);
        if (expected[i].afterWindowGone) {
            EXPECT_EQ(row["afterWindowGone"], expected[i].afterWindowGone);
        } else {
            EXPECT_TRUE(row["afterWindowGone"].is_null());
        }
        EXPECT_EQ(row["looksAtMutexAgain"], false);
        if (expected[i].foundBy) {
            EXPECT_EQ(row["window"]["foundBy"], expected[i].foundBy);
            // to_string writes decimal digits, which agree with the hexadecimal form only for
            // handles below 10; here they are 1 and 2.
            EXPECT_EQ(row["window"]["handle"], "0x" + std::to_string(expected[i].window.Value()));
        } else {
            EXPECT_TRUE(row["window"].is_null());
        }
    }
    EXPECT_EQ(report["rows"][0]["class"], "EditorClass");
    // The "mutex" field keeps the cell as the list has it, while "probe" has the name with its
    // prefix: "editor" here, "Global\editor" there.
    EXPECT_EQ(report["rows"][0]["mutex"], "editor");
    EXPECT_EQ(report["rows"][0]["window"]["title"], "Editor - a.txt");
    EXPECT_EQ(report["rows"][0]["window"]["class"], "EditorClass");
    EXPECT_EQ(report["rows"][0]["window"]["pid"], 4242);
    EXPECT_EQ(report["rows"][0]["window"]["image"], "editor.exe");
    EXPECT_EQ(report["rows"][0]["window"]["otherWindows"], 0);
    EXPECT_EQ(report["session"], 1);
    EXPECT_EQ(report["rows"][1]["mutex"], "Global\\viewer");
    // The probes are the closer's: one per row, each leaving nothing behind.
    ASSERT_EQ(sys::testing::Probes().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(sys::testing::Probes()[i].name, expected[i].probe);
    EXPECT_TRUE(sys::testing::IsWindowOpen(editor));
}

// The closer's own decisions (app/row_decision.h) for a window found by
// class whose program shows other windows, or whose mutex the probe found.
TEST_F(Checker, SaysWhatTheCloserWouldDoOnceTheWindowHasGone) {
    // Opens the editor and, when either flag is set, a second window of the same process 42. The
    // second has another class, so that the lookup by class can only find the editor. otherVisible
    // alone decides whether it can be seen. The empty braces give the first close behaviour,
    // ClosesAtFirstRequest.
    const auto openEditor = [](bool otherVisible, bool otherHidden) {
        sys::testing::OpenWindow(FakeWindow{"EditorClass", "Editor", {}, 1, 42, "editor.exe"});
        FakeWindow other{"EditorToolbox", "Tools", {}, 1, 42, "editor.exe"};
        other.visible = otherVisible;
        if (otherVisible || otherHidden) sys::testing::OpenWindow(other);
    };
    // The last case sets both a visible second window and a held mutex: the window decides, so the
    // program goes on and the mutex is not looked at again. A hidden second window changes nothing
    // compared with a program of one window.
    const struct {
        const char* what;
        bool otherVisible;
        bool otherHidden;
        bool mutexHeld;
        const char* afterWindowGone;
        int otherWindows;
        bool looksAtMutexAgain;
        std::string action;  // after "ask this window to close (...)"
    } cases[] = {
        {"a program of one window", false, false, false, "wait-for-program", 0, false,
         ", then wait up to " + app::ProgramWaitInWords() + " for its program to end"},
        {"its mutex found", false, false, true, "wait-for-program", 0, true,
         ", then wait up to " + app::ProgramWaitInWords() + " for its program to end and its mutex to go"},
        {"a hidden window beside it", false, true, false, "wait-for-program", 0, false,
         ", then wait up to " + app::ProgramWaitInWords() + " for its program to end"},
        {"another visible window", true, false, true, "program-goes-on", 1, false,
         "; its program goes on with its other windows, which counts as closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh system the windows and the mutex of earlier cases would still be there
        // and change the count of other windows.
        StartCase();
        WriteRows("Editor,EditorClass,editor\r\n");
        openEditor(c.otherVisible, c.otherHidden);
        // Held by process 42, the editor's own. As its window is found, the action stays "close",
        // unlike a mutex that exists without a window.
        if (c.mutexHeld) sys::testing::AddExistingMutex("Global\\editor", 42);

        // The row is copied, since the report it comes from is a temporary that ends with this
        // statement.
        const Json row = CheckJson(app::check::kExitClean)["rows"][0];
        EXPECT_EQ(row["action"], "close");
        EXPECT_EQ(row["afterWindowGone"], c.afterWindowGone);
        EXPECT_EQ(row["window"]["otherWindows"], c.otherWindows);
        EXPECT_EQ(row["looksAtMutexAgain"], c.looksAtMutexAgain);
        // A second run on the same desktop, this time for the readable text. Check returns only
        // what this run wrote, so the JSON of the run before is not in it.
        const std::string text = Check({ListPath()}).output;
        EXPECT_NE(text.find("  program          process 42 (editor.exe), " +
                            std::string(c.otherWindows ? "1 other visible window" : "no other visible window") +
                            "\n  action           ask this window to close (" + app::CloseRequestsInWords() + ")" +
                            c.action + "\n"),
                  std::string::npos)
            << text;
    }
}

TEST_F(Checker, SeesTheValuesAsTheCloserReadsThem) {
    // Quoted, padded, out of order and in other letter case in the header,
    // whose names may stand in quotes too (as R and pandas write them).
    WriteList(
        "\"mutex\", ClassName ,\"ApplicationName\"\r\n"
        ">>a special line is no row\r\n"
        "\r\n"
        "ed, \"Editor, Main\" ,\t\"Editor \"\"Pro\"\"\"\r\n");
    // One row is left, as neither the ">>" line nor the empty line counts. Its cells follow the
    // header's order of mutex, class and application, and a doubled quote inside quotes reads as
    // one: "Editor ""Pro""" gives Editor "Pro".
    const Json report = CheckJson(app::check::kExitWarnings);
    ASSERT_EQ(report["rows"].size(), 1u);
    EXPECT_EQ(report["rows"][0]["application"], "Editor \"Pro\"");
    EXPECT_EQ(report["rows"][0]["class"], "Editor, Main");
    EXPECT_EQ(report["rows"][0]["mutex"], "ed");
    // The blanks outside the quotes are trimmed; the separator inside them
    // separates nothing.
    EXPECT_EQ(report["rows"][0]["warnings"].size(), 2u) << report.dump();
}

// Blanks inside the quotes belong to the value and draw no warning, so " Notes " comes back with
// both. Nor does a row without a window, as the second one, or a mutex that already carries
// "Global\".
TEST_F(Checker, AListWithoutWarningsExitsWithZero) {
    WriteRows("Editor,EditorClass,editor\r\n\" Notes \",NotesClass,\"Global\\notes\"\r\n");
    sys::testing::OpenWindow(FakeWindow{"EditorClass", "Editor"});
    const Json report = CheckJson(app::check::kExitClean);
    EXPECT_EQ(report["warnings"], Json::array());
    for (const Json& row : report["rows"]) EXPECT_EQ(row["warnings"], Json::array()) << row.dump();
    EXPECT_EQ(report["rows"][1]["application"], " Notes ");
}

TEST_F(Checker, NamesEachProgramThatShowsWindowsOfTheClassOnce) {
    WriteRows("Browser,Chrome_WidgetWin_1,\r\nNotes,NotesClass,\r\n");
    sys::testing::OpenWindow(FakeWindow{"Chrome_WidgetWin_1", "Mail", {}, 1, 12, "mail.exe"});
    sys::testing::OpenWindow(FakeWindow{"Chrome_WidgetWin_1", "Page", {}, 1, 40, "browser.exe"});
    // Differs from the class in the list by letter case, is hidden and belongs to process 40
    // again. It still matches the class, yet must not add a second entry for its program.
    FakeWindow hidden{"chrome_widgetwin_1", "", {}, 1, 40, "browser.exe"};
    hidden.visible = false;
    sys::testing::OpenWindow(hidden);

    const Json report = CheckJson(app::check::kExitWarnings);
    EXPECT_EQ(report["rows"][0]["classPrograms"],
              Json::parse(R"([{"pid": 12, "image": "mail.exe"}, {"pid": 40, "image": "browser.exe"}])"));
    // The lookup takes the earliest opened match, so the mail program's window would be the one
    // asked to close, although the row is meant for a browser.
    EXPECT_EQ(report["rows"][0]["window"]["pid"], 12) << "the first one found";
    // A class without windows gives an empty array, not null.
    EXPECT_EQ(report["rows"][1]["classPrograms"], Json::array());
}

TEST_F(Checker, WarnsWhenRunInSessionZero) {
    WriteRows("Editor,EditorClass,editor\r\n");
    sys::testing::SetSession(0);
    const Json report = CheckJson(app::check::kExitWarnings);
    EXPECT_EQ(report["session"], 0);
    ASSERT_EQ(report["warnings"].size(), 1u);
    // Compares the start of the warning only; what follows it is left free.
    EXPECT_EQ(report["warnings"][0].get<std::string>().rfind("the checker runs in session 0 (a service or the system "
                                                             "account): the windows of users' sessions cannot be seen",
                                                             0),
              0u)
        << report["warnings"][0];

    // The same list again with the session unknown: the report has null and the exit code is
    // clean, so an unknown session is not treated as session 0.
    sys::testing::SetSession(std::nullopt);
    const Json unknown = CheckJson(app::check::kExitClean);
    EXPECT_TRUE(unknown["session"].is_null());
}

TEST_F(Checker, WhereTheCloserWouldReachTheUsersSessionsItNamesThem) {
    WriteRows("Editor,EditorClass,editor\r\n");
    sys::testing::FakeSession anna;  // session 1, OFFICE\anna, active
    sys::testing::FakeSession ben;
    ben.id = 3;
    ben.user = "OFFICE\\ben";
    ben.state = sys::SessionState::Disconnected;
    const struct {
        const char* what;
        bool stationVisible;
        std::vector<sys::testing::FakeSession> sessions;
        bool reaches;
        const char* line;  // the report's line; null: none
    } cases[] = {
        {"a station no one sees",
         false,
         {anna, ben},
         true,
         "Sessions: this desktop is not the users'; the closer, run here, closes through a copy of itself in session "
         "1 (OFFICE\\anna, active), session 3 (OFFICE\\ben, disconnected), whose windows cannot be seen from here\n"},
        {"no user signed in",
         false,
         {},
         true,
         "Sessions: this desktop is not the users' and no user is signed in: the closer, run here, closes here\n"},
        {"the user's own desktop", true, {anna}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        rtl::testing::SetWindowStationVisible(c.stationVisible);
        sys::testing::SetSignedInSessions(c.sessions);
        const Json report = CheckJson(app::check::kExitClean);
        EXPECT_EQ(report["reachesUserSessions"], c.reaches);
        ASSERT_EQ(report["userSessions"].size(), c.reaches ? c.sessions.size() : 0u);
        if (c.reaches && !c.sessions.empty()) {
            EXPECT_EQ(report["userSessions"][1],
                      (Json{{"session", 3}, {"user", "OFFICE\\ben"}, {"state", "disconnected"}}));
        }
        const std::string text = Check({ListPath()}).output;
        if (c.line) {
            EXPECT_NE(text.find(c.line), std::string::npos) << text;
        } else {
            EXPECT_EQ(text.find("Sessions:"), std::string::npos) << text;
        }
    }
}

// No list is written here. The run still gives a full report, with the message among its warnings
// and, as CheckJson checks, nothing on the error output.
TEST_F(Checker, AMissingListIsReadAsEmptyAndSaysSo) {
    const Json report = CheckJson(app::check::kExitWarnings);
    EXPECT_EQ(report["rows"], Json::array());
    ASSERT_EQ(report["warnings"].size(), 1u);
    EXPECT_NE(report["warnings"][0].get<std::string>().find("does not exist"), std::string::npos);
}

TEST_F(Checker, WithoutAListItReadsAppcloserDatBesideItself) {
    WriteRows("Editor,EditorClass,editor\r\n");
    const CheckerRun run = Check({"--json"});
    EXPECT_EQ(run.exitCode, app::check::kExitClean) << run.error;
    const Json report = Json::parse(run.output);
    // No path was given on the command line, so the one reported must come from the checker's own
    // folder.
    EXPECT_EQ(report["list"], ListPath());
    EXPECT_EQ(report["rows"].size(), 1u);
}

TEST_F(Checker, WrongCommandLinesShowTheUsage) {
    // An unknown option, two lists, a list together with --windows, and an unknown short option.
    // Each must be turned down with kExitUnusable, whereas a list that is merely missing gives a
    // report.
    const std::vector<std::vector<std::string>> commandLines = {
        {"--bogus"}, {"a.dat", "b.dat"}, {"--windows", "a.dat"}, {"-x", "a.dat"}};
    for (const auto& arguments : commandLines) {
        const CheckerRun run = Check(arguments);
        EXPECT_EQ(run.exitCode, app::check::kExitUnusable) << arguments[0];
        EXPECT_EQ(run.error.rfind("usage: appcloser-check", 0), 0u) << run.error;
        EXPECT_EQ(run.output, "");
    }
    // Asked for, the usage goes to the standard output with a clean exit; after a wrong command
    // line it goes to the error output.
    const CheckerRun help = Check({"--help"});
    EXPECT_EQ(help.exitCode, app::check::kExitClean);
    EXPECT_EQ(help.output.rfind("usage: appcloser-check", 0), 0u);
}

TEST_F(Checker, TheReadableReportShowsEachRowAndNumbersTheWarnings) {
    // Two equal rows, so that the report has exactly one warning, which belongs to row 2 and names
    // row 1.
    WriteRows("Editor,EditorClass,editor\r\nEditor,EditorClass,editor\r\n");
    sys::testing::OpenWindow(
        FakeWindow{"EditorClass", "Editor - a.txt", sys::testing::CloseBehaviour::NeverCloses, 1, 4242, "editor.exe"});
    const CheckerRun run = Check({ListPath()});
    EXPECT_EQ(run.exitCode, app::check::kExitWarnings);
    // Each piece is searched for on its own, so neither the second row's block nor the rest of the
    // warning is fixed here. The window shows as 0x1 because it is the first one opened.
    for (const std::string& line : std::vector<std::string>{
             "List " + ListPath() + ": 2 rows\n",
             "\nRow 1\n  APPLICATIONNAME  Editor\n  CLASSNAME        EditorClass\n  MUTEX            editor\n"
             "  probe            Global\\editor: no such mutex\n"
             "  window           0x1 \"Editor - a.txt\", class \"EditorClass\", process 4242 (editor.exe), found by "
             "class\n"
             "  program          process 4242 (editor.exe), no other visible window\n"
             "  action           ask this window to close (" +
                 app::CloseRequestsInWords() + "), then wait up to " + app::ProgramWaitInWords() +
                 " for its program to end\n",
             "\nWarnings\n  row 2: repeats row 1: ",
             "\n2 rows, 1 warning\n",
         }) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\nin:\n" << run.output;
    }
}

TEST_F(Checker, WindowsListsTheVisibleTopLevelWindows) {
    const sys::WindowHandle shown =
        sys::testing::OpenWindow(FakeWindow{"Notepad", "memo.txt - Notepad", {}, 1, 31, "notepad.exe"});
    FakeWindow hidden{"HiddenHelper", ""};
    hidden.visible = false;
    sys::testing::OpenWindow(hidden);

    const CheckerRun json = Check({"--windows", "--json"});
    EXPECT_EQ(json.exitCode, app::check::kExitClean);
    // The hidden window must be missing from the list, and from the count in the text form below.
    const Json windows = Json::parse(json.output)["windows"];
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]["class"], "Notepad");
    EXPECT_EQ(windows[0]["title"], "memo.txt - Notepad");
    EXPECT_EQ(windows[0]["pid"], 31);
    EXPECT_EQ(windows[0]["image"], "notepad.exe");
    EXPECT_EQ(windows[0]["handle"], "0x" + std::to_string(shown.Value()));

    const CheckerRun text = Check({"--windows"});
    // Here the whole output is compared, so any added line or changed spacing fails. The count is
    // in the singular for one window.
    EXPECT_EQ(text.output,
              "class \"Notepad\"  title \"memo.txt - Notepad\"  0x1  process 31 (notepad.exe)\n"
              "1 visible top-level window\n");
}

}  // namespace
}  // namespace checktest
