// Once an application's window has gone, the closer waits for its program
// to end within the close policy's bound, and looks at the application's
// mutex again where the probe found it: "closed" means the application has
// ended. Each case with its exit code, its box, its record and how long the
// run took by the fake clock (which records the waits instead of sleeping).
#include <functional>

#include "app/close_policy.h"
#include "tests/app/form1_fixture.h"

namespace apptest {
namespace {

using sys::testing::CloseBehaviour;
using sys::testing::FakeProcess;
using sys::testing::FakeWindow;
using sys::testing::ProcessEnd;
using Lines = std::vector<std::string>;

// Takes one listed application through a table of desktops in which its window closes but its
// process or its mutex may live on. For each case the script sets up processes, windows and
// mutexes, the program runs, and exit code, box, debug record and end time are compared. With no
// mutex in the row the process alone decides; with one, the mutex is looked at again after the
// process, unless the program goes on with other windows. Both waits end at the bound.
constexpr std::int64_t kPause = app::kPauseAfterCloseRequest;
constexpr std::int64_t kBound = app::kWaitForProgramEnd;
// Made by the program's own formatter, so the expected records follow a change of the bound.
const std::string kBoundText = app::SecondsText(kBound);

// A window of the listed class, closing at the first request, for the
// scripted process.
void OpenEditorOf(const FakeProcess& process) {
    // The window carries the id of this process, which links the two: closing the window is what
    // starts the process's scripted end.
    sys::testing::AddProcess(process);
    sys::testing::OpenWindow(
        FakeWindow{"EditorClass", "Editor", CloseBehaviour::ClosesAtFirstRequest, 1, process.id, "editor.exe"});
}

enum class Box { None, StillOpen, HeldByAnotherUser };

struct ProgramEndCase {
    const char* what;
    const char* mutex;  // the row's MUTEX value
    // Called after StartCase(), which would wipe a desktop set up any earlier.
    std::function<void()> desktop;
    int exitCode;
    Box box;
    Lines record;         // the row's lines after the look that found its window gone
    std::int64_t endsAt;  // the fake clock at the end of the run
};

TEST_F(Form1Run, ClosedMeansTheProgramHasEnded) {
    const ProgramEndCase cases[] = {
        {"ends with its window",
         "",
         [] { OpenEditorOf({4242}); },
         1,
         Box::None,
         {"process 4242 (editor.exe): ended with its window", "closed"},
         kPause},
        {"ends within the bound",
         "",
         [] {
             // The delay counts from the moment the window goes, here the first request at time 0.
             // The run therefore ends at 3200 and not at kPause + 3200, the pause being part of
             // that time.
             OpenEditorOf({4242, ProcessEnd::Later, 3200});
         },
         1,
         Box::None,
         {"process 4242 (editor.exe): ended 3.2 s after its window went", "closed"},
         3200},
        {"ends after the bound",
         "",
         [] {
             // The wait starts after the pause and gives up at kPause + kBound, before the process
             // ends at kBound + 5000.
             OpenEditorOf({4242, ProcessEnd::Later, kBound + 5000});
         },
         0,
         Box::StillOpen,
         {"process 4242 (editor.exe): still running after " + kBoundText, "still open: its program still runs"},
         kPause + kBound},
        {"never ends",
         "",
         [] {
             OpenEditorOf({4242, ProcessEnd::Never});
         },
         0,
         Box::StillOpen,
         {"process 4242 (editor.exe): still running after " + kBoundText, "still open: its program still runs"},
         kPause + kBound},
        {"goes on with another window of its own",
         "",
         [] {
             OpenEditorOf({4242, ProcessEnd::Never});
             // Of another class, so it gets no request. As a visible window of the same process it
             // shows that the program is still in use, which ends the row at once with exit code
             // 1, without waiting for the bound.
             sys::testing::OpenWindow(FakeWindow{"EditorToolbox", "Tools", CloseBehaviour::NeverCloses, 1, 4242});
         },
         1,
         Box::None,
         {"process 4242 (editor.exe): goes on with 1 other window", "closed: its program goes on with other windows"},
         kPause},
        {"a hidden window of its own is no window to go on with",
         "",
         [] {
             OpenEditorOf({4242, ProcessEnd::Never});
             FakeWindow helper{"EditorHelper", "", CloseBehaviour::NeverCloses, 1, 4242};
             // The difference from the case before: a hidden window does not count, so the process
             // is waited for up to the bound and then reported.
             helper.visible = false;
             sys::testing::OpenWindow(helper);
         },
         0,
         Box::StillOpen,
         {"process 4242 (editor.exe): still running after " + kBoundText, "still open: its program still runs"},
         kPause + kBound},
        {"cannot be opened for waiting",
         "",
         [] {
             // The last value is the system code that opening the process fails with. Nothing can
             // be waited for then, and without a mutex to look at, the row counts as closed as
             // soon as the window is gone.
             OpenEditorOf({4242, ProcessEnd::Never, 0, 5});
         },
         1,
         Box::None,
         {"process 4242 (editor.exe): could not be watched (system code 5)", "closed"},
         kPause},
        {"two programs with windows of the class, one ending late",
         "",
         [] {
             OpenEditorOf({4242});
             // Asked second, at kPause, as the first window takes the request at time 0. Its 2000
             // ms count from there, so the run ends at kPause + 2000.
             OpenEditorOf({4343, ProcessEnd::Later, 2000});
         },
         1,
         Box::None,
         {"process 4242 (editor.exe): ended with its window",
          "process 4343 (editor.exe): ended 2 s after its window went", "closed"},
         kPause + 2000},
        {"two programs with windows of the class, one never ending",
         "",
         [] {
             OpenEditorOf({4242});
             // Two windows take two requests and two pauses. The wait starts at 2 * kPause and
             // runs to the bound for this process; the one that has already ended adds nothing.
             OpenEditorOf({4343, ProcessEnd::Never});
         },
         0,
         Box::StillOpen,
         {"process 4242 (editor.exe): ended with its window",
          "process 4343 (editor.exe): still running after " + kBoundText, "still open: its program still runs"},
         2 * kPause + kBound},
        {"its mutex goes with it",
         "editor",
         [] {
             OpenEditorOf({4242});
             // With a process id given, the mutex goes when that process ends, so the second probe
             // finds it absent right after the pause.
             sys::testing::AddExistingMutex("Global\\editor", 4242);
         },
         1,
         Box::None,
         {"process 4242 (editor.exe): ended with its window", "probe Global\\editor again: no such mutex", "closed"},
         kPause},
        {"its mutex goes with a helper that ends later",
         "editor",
         [] {
             OpenEditorOf({4242});
             // The helper has no window, so it is not waited for itself; only its mutex keeps the
             // row open. The mutex is looked at again every kMutexLookInterval, and the second
             // look after the pause finds it gone.
             sys::testing::AddProcess({77, ProcessEnd::Later, kPause + 2 * app::kMutexLookInterval});
             sys::testing::AddExistingMutex("Global\\editor", 77);
         },
         1,
         Box::None,
         {"process 4242 (editor.exe): ended with its window", "probe Global\\editor again: no such mutex", "closed"},
         kPause + 2 * app::kMutexLookInterval},
        {"its mutex still held elsewhere",
         "editor",
         [] {
             OpenEditorOf({4242});
             // Without a process id nothing on this desktop releases the mutex. The looks go on
             // until the bound, and the box then names another user although the editor itself has
             // ended.
             sys::testing::AddExistingMutex("Global\\editor");
         },
         0,
         Box::HeldByAnotherUser,
         {"process 4242 (editor.exe): ended with its window",
          "probe Global\\editor again: exists: held by another user"},
         kPause + kBound},
        {"its mutex still held elsewhere, the program not watched",
         "editor",
         [] {
             OpenEditorOf({4242, ProcessEnd::WithItsWindows, 0, 5});
             // A process that could not be watched does not settle the row when there is a mutex:
             // the mutex is still looked at up to the bound, and a refusal counts as held just as
             // existence does.
             sys::testing::AddRefusedMutex("Global\\editor");
         },
         0,
         Box::HeldByAnotherUser,
         {"process 4242 (editor.exe): could not be watched (system code 5)",
          "probe Global\\editor again: exists, refused to this user (system code 5): held by another user"},
         kPause + kBound},
        {"its mutex held by itself as it goes on with another window",
         "editor",
         [] {
             OpenEditorOf({4242, ProcessEnd::Never});
             sys::testing::OpenWindow(FakeWindow{"EditorToolbox", "Tools", CloseBehaviour::NeverCloses, 1, 4242});
             // The record holds no second probe: the other window settles the row first. Looking
             // at the mutex would find the program's own hold and blame another user for it.
             sys::testing::AddExistingMutex("Global\\editor", 4242);
         },
         1,
         Box::None,
         {"process 4242 (editor.exe): goes on with 1 other window", "closed: its program goes on with other windows"},
         kPause},
    };
    for (const ProgramEndCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        WriteRows(std::string("Editor,EditorClass,") + c.mutex + "\r\n");
        c.desktop();

        EXPECT_EQ(Run(), c.exitCode);

        switch (c.box) {
            case Box::None: EXPECT_TRUE(Boxes().empty()); break;
            case Box::StillOpen:
                // Guards the index below. A failed ASSERT leaves the whole test, so the cases
                // after it do not run.
                ASSERT_EQ(Boxes().size(), 1u);
                EXPECT_EQ(Boxes()[0].text, StillOpen("Editor"));
                break;
            case Box::HeldByAnotherUser:
                ASSERT_EQ(Boxes().size(), 1u);
                EXPECT_EQ(Boxes()[0].text, HeldByAnotherUser("Editor"));
                break;
        }
        // The anchor in the debug lines: what comes before it, such as requests and earlier looks,
        // is not compared here.
        Lines expected{"appcloser: row 1: after the pause: gone"};
        for (const std::string& line : c.record) expected.push_back("appcloser: row 1: " + line);
        const Lines& lines = sys::testing::DebugLines();
        const auto gone = std::find(lines.begin(), lines.end(), expected[0]);
        ASSERT_NE(gone, lines.end());
        // Takes all lines up to the first that is not of row 1, so an extra line in the row's
        // record fails the comparison just as a missing one does.
        const auto rowEnd = std::find_if(
            gone, lines.end(), [](const std::string& line) { return !line.starts_with("appcloser: row 1: "); });
        EXPECT_EQ(Lines(gone, rowEnd), expected);
        // Tells apart cases with the same box and exit code, such as a row settled at once and one
        // that waited.
        EXPECT_EQ(sys::testing::Now(), c.endsAt) << "by the fake clock";
    }
}

}  // namespace
}  // namespace apptest
