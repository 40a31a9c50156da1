#pragma once
// What the closer decides for a listed application, written once: the
// closer acts on these decisions and records them, and the checker says
// from them what the closer would do. "Closed" means that the application
// has ended, not only that its window went: an installer that goes on once
// the closer reports success replaces files that no program holds open.
//
// A row from the first look to the exit code (tests/app/design_note_test.cpp
// keeps every name here true):
//
// clang-format off
// | state | what moves it on | next | where | bounds |
// |---|---|---|---|---|
// | start | the mutex probed, a window looked for | Close, HeldElsewhere, NotRunning | unit1_closing.cpp: TForm1::ProbeSessionMutex, DecideAtStart | |
// | Close | a close request, then a pause; the window looked for again | Close again, window gone, StillOpen after the last, Unanswered | unit1_closing.cpp: TForm1::CloseApplication | kMaxCloseRequests, kPauseAfterCloseRequest, kWaitForAnswer, kPendingNoteInterval |
// | window gone | its programs waited for | Closed, Hosted, StillRunning | unit1_closing.cpp: TForm1::AwaitProgramsOfRow, DecideAfterWindowWent | kWaitForProgramEnd |
// | Closed with a mutex | the mutex looked at again until it goes | Closed, HeldElsewhere | unit1_closing.cpp: LooksAtMutexAgain, LookAtMutexAgain, DecideAfterMutexLook | kWaitForProgramEnd, kMutexLookInterval |
// | a failure | the error box, answered or gone | exit code 0 | unit1_closing.cpp: TForm1::Report, FailureOf | kBoxAnswerBound |
// | last row done | no failure on the way | exit code 1 | unit1.cpp: TForm1::ProcessList | |
// | (users' desktop unseen) | a copy in each signed-in user's session walks the rows | exit code 1 when every copy's is | sessions/session_copies.cpp: CloseInUserSessions | CopiesDeadline, kRowAllowance |
// clang-format on
#include <vector>

#include "app/application_window.h"
#include "sys/mutex_probe.h"

namespace app {

enum class RowDecision {
    Close,          // a window of the application is here: ask it to close
    HeldElsewhere,  // its mutex exists and no window of it is here, or the
                    // mutex is still there once its program here has ended:
                    // it runs where the closer cannot reach it
    NotRunning,     // no window of it and no mutex: nothing to do, counts as closed
    Closed,         // its window went and its program ended (or could not be watched)
    Hosted,         // its window went and its program goes on showing other
                    // windows (a shell, a program of several main windows):
                    // the window was what the list asks for; counts as closed
    StillOpen,      // its window is still there after the last request
    Unanswered,     // a request stayed pending past kWaitForAnswer while its
                    // program went on answering the system (it asks its user
                    // a question): the window gets no further request
    StillRunning,   // its window went, and its program still runs without a
                    // visible window when the wait is over
};

// At the start of a row, from the probe and the first look for a window:
// Close, HeldElsewhere or NotRunning. A window here is asked to close
// whatever the probe says.
RowDecision DecideAtStart(sys::MutexProbeAnswer probe, bool windowHere);

// Whether the closer waits for the program of a window that it asks to
// close. A window found by its title alone may belong to any program: it is
// never reported as still open, and neither is its program.
bool WaitsForProgramOf(FoundBy foundBy);

// What became of one program once the window it showed has gone.
enum class ProgramFate {
    Ended,         // it has ended
    Hosted,        // it goes on with other visible top-level windows
    StillRunning,  // it runs on without a visible top-level window
    NotWatched,    // the system let the closer neither wait for it nor see it
                   // end; it shows no window: the window alone decides
};

// From what the closer sees of a program: whether it has ended, whether it
// could be opened for waiting, and how many visible top-level windows it
// shows.
ProgramFate FateOf(bool ended, bool watched, int visibleWindows);

// The row once its window has gone, from the fates of the programs waited
// for (none for a window found by its title): StillRunning when one still
// runs without a window, else Hosted when one goes on with other windows,
// else Closed.
RowDecision DecideAfterWindowWent(const std::vector<ProgramFate>& fates);

// Whether the closer looks at the mutex again once the window has gone:
// where the probe found it and every program waited for has ended (or could
// not be watched). A program that goes on, with or without windows, still
// holds it.
bool LooksAtMutexAgain(sys::MutexProbeAnswer firstProbe, const std::vector<ProgramFate>& fates);

// The row after that second look: a mutex still there means the
// application still runs elsewhere (HeldElsewhere), else Closed.
RowDecision DecideAfterMutexLook(sys::MutexProbeAnswer secondProbe);

// What the run reports of a decision: nothing (it counts as closed, or
// the row is not over yet), or a failure box of one of two kinds, each of
// which sets the exit code to 0.
enum class Failure { None, NotClosed, HeldByAnotherUser };
Failure FailureOf(RowDecision decision);

}  // namespace app
