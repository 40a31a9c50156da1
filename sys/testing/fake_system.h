#pragma once
// The in-memory system that the portable backend answers from, for tests
// that script what the program meets and inspect what it did:
//
//   - a desktop of fake windows, each with a class, a title and a way of
//     answering close requests. Lookups find the earliest opened window that
//     matches (ASCII letter case ignored, as the system does); the empty
//     class name matches no window, the empty title only untitled ones.
//   - processes: each window belongs to the process of its processId. A
//     process runs while it has a window; once its last window has gone it
//     ends as its script says (FakeProcess): at once, some time later, never,
//     or when the test ends it. A process of which no window was ever seen
//     and that has no script does not exist.
//   - a mutex table: names that exist, names that exist but are refused, and
//     names the system fails on with a given code. Any other name is absent:
//     the probe makes it and closes it again, leaving nothing. A mutex may
//     be held by a process of the desktop, and goes when that process ends.
//   - a clock that stands still except where the program waits: each pause
//     moves it on by its length, a close request to a target that stopped
//     answering by kHungTargetWait, one to a target asking its user to the
//     answer or to the wait's bound, a wait for a process to its end or to
//     the wait's end.
//   - records of every lookup, close request, probe, pause and wait for a
//     process with the clock's time.
//   - the session the program runs in (1 unless a test sets another).
//   - a console whose output and error are kept as text.
//   - files for appending (sys/append_file.h) in memory: plain files, and
//     links, files of several names and folders that tests plant; the
//     temporary folder "C:\Users\tester\AppData\Local\Temp\".
//   - the run's facts: the local time "2027-01-04 09:30:00 +01:00" and the
//     account "TESTPC\tester".
// The module path and the ANSI code page are the run-time's, shared with
// the UI's doubles (rtl/testing/system_doubles.h); Reset restores them too.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sys/close_request.h"
#include "sys/mutex_probe.h"
#include "sys/window_lookup.h"

namespace sys::testing {

enum class CloseBehaviour {
    ClosesAtFirstRequest,
    NeverCloses,
    ClosesAfterRequests,   // closes at request number FakeWindow::requestsToClose
    StopsAnswering,        // never closes; each request ends as TargetHung
    RunsWithHigherRights,  // never gets a request: each ends as NotDelivered
    AsksItsUser,           // asks its user a question at each request (see FakeWindow::userAnswersAfter)
};

struct FakeWindow {
    std::string className;
    std::string title;
    CloseBehaviour behaviour = CloseBehaviour::ClosesAtFirstRequest;
    int requestsToClose = 1;
    // Its process (see FakeProcess), and what the window survey tells of it.
    std::uint32_t processId = 1000;
    std::string imageName = "app.exe";
    bool visible = true;
    // The handle it gets, as the real system would give one; 0: the next
    // of a counter that starts at 1.
    std::uintptr_t handle = 0;
    // AsksItsUser: the user answers this many milliseconds after the
    // request, and the window closes (the user let it close); nothing: no
    // one answers. A request whose wait has no bound and no answer coming
    // is a fault of the program under test: it raises std::logic_error.
    std::optional<std::int64_t> userAnswersAfter = std::nullopt;
};

// How long the clock moves on when a close request waits for a target that
// stopped answering, until the system reports it hung.
inline constexpr std::int64_t kHungTargetWait = 5000;

// Opens the window behind those already open.
WindowHandle OpenWindow(const FakeWindow& window);
bool IsWindowOpen(WindowHandle window);
// Closes a window, as its program does when it ends or closes the window by
// itself.
void CloseWindow(WindowHandle window);

// How a process ends once its last window has gone.
enum class ProcessEnd {
    WithItsWindows,  // at once (the process of a window without a script)
    Later,           // FakeProcess::endsAfter milliseconds later (from the
                     // start, for a process that never shows a window)
    Never,           // it runs on without a window until EndProcess
};

struct FakeProcess {
    std::uint32_t id = 1000;
    ProcessEnd end = ProcessEnd::WithItsWindows;
    std::int64_t endsAfter = 0;
    // Non-zero: the system refuses to open the process for waiting, with
    // this code (5, access denied: another user's program).
    std::uint32_t openError = 0;
};

// Scripts a process; its windows are opened with OpenWindow.
void AddProcess(const FakeProcess& process);
// Ends the process now, and its windows with it.
void EndProcess(std::uint32_t id);
bool IsProcessRunning(std::uint32_t id);

// heldBy: the process that holds the mutex, which goes when it ends; 0: a
// program that this desktop does not show (another user's session), for
// good.
void AddExistingMutex(const std::string& name, std::uint32_t heldBy = 0);
void AddRefusedMutex(const std::string& name, std::uint32_t heldBy = 0);
void AddFailingMutex(const std::string& name, std::uint32_t lastError);

// Milliseconds since the last Reset, by the fake clock.
std::int64_t Now();

enum class LookupKind { ByClass, ByTitle };
struct LookupRecord {
    LookupKind kind;
    std::string name;
    WindowHandle found;
    std::int64_t at;
};
struct CloseRequestRecord {
    WindowHandle window;
    CloseRequestOutcome outcome;
    std::int64_t at;
};
struct ProbeRecord {
    std::string name;
    MutexProbeAnswer answer;
    std::int64_t at;
};
struct PauseRecord {
    unsigned milliseconds;
    std::int64_t at;  // when the pause began
};

struct WaitRecord {
    std::uint32_t processId;
    unsigned milliseconds;  // the longest the wait could take
    bool ended;             // the process had ended when the wait returned
    std::int64_t at;        // when the wait began
};

// The session the program runs in; nothing: the system does not say.
void SetSession(std::optional<std::uint32_t> session);

const std::vector<LookupRecord>& Lookups();
const std::vector<CloseRequestRecord>& CloseRequests();
const std::vector<ProbeRecord>& Probes();
const std::vector<PauseRecord>& Pauses();
const std::vector<WaitRecord>& Waits();

// What the program wrote to its standard output and error.
const std::string& StandardOutput();
const std::string& StandardError();
// The lines the program wrote to the debug output, in order.
const std::vector<std::string>& DebugLines();

// What is at a path of the files for appending.
enum class FakeEntry { File, Link, HardLinkedFile, Folder };
void AddFile(const std::string& path, const std::string& contents, FakeEntry entry = FakeEntry::File);
// The contents of a plain file; nothing when there is none at the path.
std::optional<std::string> FileContents(const std::string& path);
// Nothing: the system gives no temporary folder.
void SetTemporaryFolder(const std::optional<std::string>& folder);
// Every open (and rename) for appending fails with this system code; 0: none.
void FailFileOpens(std::uint32_t systemCode);
// Every append to an open file fails (a full disk), or no longer.
void FailAppends(bool fail);
void SetAccountName(const std::string& account);

// An empty desktop, no processes, an empty mutex table, the clock at 0, no
// records, an empty console, session 1, and the run-time's module path and
// code page as at the start.
void Reset();
// All of Reset but the files for appending, which stay as a disk keeps
// them between two runs.
void ResetKeepingFiles();

}  // namespace sys::testing
