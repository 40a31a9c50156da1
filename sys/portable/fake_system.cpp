// The portable backend: every system call answers from the fake system of
// testing/fake_system.h.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "rtl/testing/system_doubles.h"
#include "sys/close_request.h"
#include "sys/console.h"
#include "sys/debug_output.h"
#include "sys/mutex_probe.h"
#include "sys/pause.h"
#include "sys/portable/fake_parts.h"
#include "sys/process_watch.h"
#include "sys/session.h"
#include "sys/testing/fake_system.h"
#include "sys/window_lookup.h"
#include "sys/window_survey.h"

namespace sys {

namespace {

// The system's last-error codes of a create that found the mutex there.
constexpr std::uint32_t kErrorAccessDenied = 5;     // ERROR_ACCESS_DENIED: another user's
constexpr std::uint32_t kErrorAlreadyExists = 183;  // ERROR_ALREADY_EXISTS
// What opening a process that does not exist (any more) leaves.
constexpr std::uint32_t kErrorInvalidParameter = 87;  // ERROR_INVALID_PARAMETER

// One window on the fake desktop. requests counts the close requests that reached it, which
// SendCloseRequest compares with the window's requestsToClose.
struct OpenFakeWindow {
    testing::FakeWindow window;
    WindowHandle handle;
    int requests = 0;
};

// The script says how the process should end; the other fields note what has happened to it so
// far. EndOf works out the end time from both, so no end has to be scheduled in advance.
struct FakeProcessState {
    testing::FakeProcess script;
    bool hadWindow = false;
    std::optional<std::int64_t> lastWindowGoneAt;  // none while it has a window
    std::optional<std::int64_t> endedAt;           // set by EndProcess
};

// A mutex is not removed when its holder ends: ProbeMutex checks at each probe whether heldBy
// still exists.
struct FakeMutex {
    std::uint32_t lastError;  // of a create
    std::uint32_t heldBy;     // 0: for good
};

// All state sits in this one object, so Reset can replace it whole. The clock, now, is in
// milliseconds and moves only in Pause, in WaitForEnd and in a close request to a window that
// stops answering; no real time passes.
struct FakeSystem {
    std::vector<OpenFakeWindow> desktop;  // in lookup order
    std::uintptr_t lastHandle = 0;
    std::map<std::uint32_t, FakeProcessState> processes;
    std::map<std::string, FakeMutex> mutexes;
    std::int64_t now = 0;
    std::optional<std::uint32_t> session = 1;
    std::vector<testing::LookupRecord> lookups;
    std::vector<testing::CloseRequestRecord> closeRequests;
    std::vector<testing::ProbeRecord> probes;
    std::vector<testing::PauseRecord> pauses;
    std::vector<testing::WaitRecord> waits;
    std::string standardOutput;
    std::string standardError;
    std::vector<std::string> debugLines;
};

FakeSystem& System() {
    static FakeSystem system;
    return system;
}

// Folds ASCII letters only; other bytes must match exactly, whatever the machine's code page.
bool SameName(const std::string& left, const std::string& right) {
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [&](char l, char r) { return upper(l) == upper(r); });
}

// The first match in desktop order wins, so of two windows with the same title the one opened
// earlier is found.
WindowHandle Find(testing::LookupKind kind, const std::string& name) {
    WindowHandle found;
    // No window has the empty class name.
    if (kind == testing::LookupKind::ByTitle || !name.empty()) {
        for (const OpenFakeWindow& open : System().desktop) {
            const std::string& own = kind == testing::LookupKind::ByClass ? open.window.className : open.window.title;
            if (SameName(own, name)) {
                found = open.handle;
                break;
            }
        }
    }
    // Misses are recorded too, with the default handle.
    System().lookups.push_back(testing::LookupRecord{kind, name, found, System().now});
    return found;
}

// Gives the desktop's end when no window has the handle. Opening or removing a window invalidates
// the iterator, so use it before either happens.
std::vector<OpenFakeWindow>::iterator Open(WindowHandle window) {
    auto& desktop = System().desktop;
    return std::find_if(desktop.begin(), desktop.end(),
                        [&](const OpenFakeWindow& open) { return open.handle == window; });
}

bool HasWindows(std::uint32_t processId) {
    return std::any_of(System().desktop.begin(), System().desktop.end(),
                       [&](const OpenFakeWindow& open) { return open.window.processId == processId; });
}

// Takes the window off the desktop; its process's last window noted.
void RemoveWindow(std::vector<OpenFakeWindow>::iterator open) {
    // Copied first, because erase leaves the iterator invalid.
    const std::uint32_t processId = open->window.processId;
    System().desktop.erase(open);
    // While another window of the process remains, nothing is noted: only the last one to go
    // starts the process's countdown in EndOf.
    if (!HasWindows(processId)) System().processes[processId].lastWindowGoneAt = System().now;
}

// When the process ended or will end; nothing while it runs on.
std::optional<std::int64_t> EndOf(std::uint32_t processId) {
    const auto found = System().processes.find(processId);
    if (found == System().processes.end()) return std::nullopt;
    const FakeProcessState& process = found->second;
    // An end set by EndProcess takes precedence over whatever the script says.
    if (process.endedAt) return process.endedAt;
    // A process that never showed a window counts its time from the start.
    if (!process.hadWindow && process.script.end == testing::ProcessEnd::Later) return process.script.endsAfter;
    // Either a window is still open, or the process never had one and its script does not end it
    // by time: no end is known yet.
    if (!process.lastWindowGoneAt) return std::nullopt;
    switch (process.script.end) {
        case testing::ProcessEnd::WithItsWindows: return process.lastWindowGoneAt;
        // With the last window gone at 500 and endsAfter 200, the process ends at 700.
        case testing::ProcessEnd::Later: return *process.lastWindowGoneAt + process.script.endsAfter;
        case testing::ProcessEnd::Never: break;
    }
    return std::nullopt;
}

bool Exists(std::uint32_t processId) {
    if (processId == 0 || !System().processes.count(processId)) return false;
    const std::optional<std::int64_t> end = EndOf(processId);
    // The end moment itself counts as ended: a process ending at 700 exists at 699 and no longer
    // at 700.
    return !end || *end > System().now;
}

}  // namespace

WindowHandle FindWindowByClass(const std::string& className) { return Find(testing::LookupKind::ByClass, className); }
WindowHandle FindWindowByTitle(const std::string& title) { return Find(testing::LookupKind::ByTitle, title); }

namespace {

// A request to a target that asks its user: pending until the answer or the
// bound, with the notes of the wait on the way.
CloseRequestOutcome AskTheUser(std::vector<OpenFakeWindow>::iterator open, const CloseRequestWait& wait) {
    FakeSystem& system = System();
    const std::optional<std::int64_t> answer = open->window.userAnswersAfter;
    const bool answeredInTime = answer && (wait.answerBound == 0 || *answer < wait.answerBound);
    if (!answeredInTime && wait.answerBound == 0) {
        throw std::logic_error("a close request to a target whose user never answers, waited for without a bound");
    }
    const std::int64_t waitsFor = answeredInTime ? *answer : wait.answerBound;
    const std::int64_t sentAt = system.now;
    if (wait.noteInterval != 0) {
        for (std::int64_t note = wait.noteInterval; note < waitsFor; note += wait.noteInterval) {
            system.now = sentAt + note;
            if (wait.onPending) wait.onPending(note, true);
        }
    }
    system.now = sentAt + waitsFor;
    if (!answeredInTime) return CloseRequestOutcome::AsksItsUser;
    RemoveWindow(open);
    return CloseRequestOutcome::Handled;
}

}  // namespace

CloseRequestOutcome SendCloseRequest(WindowHandle window, const CloseRequestWait& wait) {
    using testing::CloseBehaviour;
    FakeSystem& system = System();
    const std::int64_t sentAt = system.now;
    CloseRequestOutcome outcome = CloseRequestOutcome::Handled;
    if (auto open = Open(window); open != system.desktop.end()) {
        ++open->requests;
        switch (open->window.behaviour) {
            case CloseBehaviour::ClosesAtFirstRequest: RemoveWindow(open); break;
            case CloseBehaviour::ClosesAfterRequests:
                if (open->requests >= open->window.requestsToClose) RemoveWindow(open);
                break;
            case CloseBehaviour::NeverCloses: break;
            case CloseBehaviour::StopsAnswering:
                outcome = CloseRequestOutcome::TargetHung;
                system.now += testing::kHungTargetWait;
                break;
            case CloseBehaviour::RunsWithHigherRights: outcome = CloseRequestOutcome::NotDelivered; break;
            case CloseBehaviour::AsksItsUser: outcome = AskTheUser(open, wait); break;
        }
    }
    system.closeRequests.push_back(testing::CloseRequestRecord{window, outcome, sentAt});
    return outcome;
}

// Returns at once and only moves the clock, which may carry scripted processes past their end. The
// record holds the time before the move.
void Pause(unsigned milliseconds) {
    System().pauses.push_back(testing::PauseRecord{milliseconds, System().now});
    System().now += milliseconds;
}

MutexProbeResult ProbeMutex(const std::string& name) {
    const auto known = System().mutexes.find(name);
    std::uint32_t lastError = 0;
    // Names are compared byte for byte, case included. A mutex with heldBy 0 is always there; any
    // other is there only while its holder exists, so it reads as absent once that process has
    // ended or if the id was never registered.
    if (known != System().mutexes.end() && (known->second.heldBy == 0 || Exists(known->second.heldBy))) {
        lastError = known->second.lastError;
    }
    MutexProbeAnswer answer = MutexProbeAnswer::Absent;
    // The stored code alone decides the answer, and 0 stays Absent.
    if (lastError == kErrorAlreadyExists) {
        answer = MutexProbeAnswer::Exists;
    } else if (lastError == kErrorAccessDenied) {
        answer = MutexProbeAnswer::Refused;
    } else if (lastError != 0) {
        answer = MutexProbeAnswer::Failed;
    }
    System().probes.push_back(testing::ProbeRecord{name, answer, System().now});
    return MutexProbeResult{answer, lastError};
}

WindowFacts WindowFactsOf(WindowHandle window) {
    const auto open = Open(window);
    // For a closed window the handle is kept and the rest is empty, zero or false.
    if (open == System().desktop.end()) return WindowFacts{window, {}, {}, 0, {}, false};
    return WindowFacts{open->handle,           open->window.className, open->window.title,
                       open->window.processId, open->window.imageName, open->window.visible};
}

std::vector<WindowFacts> TopLevelWindows() {
    std::vector<WindowFacts> windows;
    for (const OpenFakeWindow& open : System().desktop) windows.push_back(WindowFactsOf(open.handle));
    return windows;
}

std::vector<WindowFacts> WindowsOfClass(const std::string& className) {
    std::vector<WindowFacts> windows;
    // As in Find, the empty class name matches no window; unlike Find, this leaves no lookup
    // record.
    if (className.empty()) return windows;
    for (const OpenFakeWindow& open : System().desktop) {
        if (SameName(open.window.className, className)) windows.push_back(WindowFactsOf(open.handle));
    }
    return windows;
}

int CountVisibleWindowsOfProcess(std::uint32_t processId, WindowHandle except) {
    return static_cast<int>(std::count_if(System().desktop.begin(), System().desktop.end(), [&](const auto& open) {
        return open.window.processId == processId && open.window.visible && open.handle != except;
    }));
}

std::uint32_t ProcessIdOfWindow(WindowHandle window) {
    const auto open = Open(window);
    return open == System().desktop.end() ? 0 : open->window.processId;
}

WatchedProcess WatchedProcess::Open(std::uint32_t processId) {
    // An ended process gives the same code as one that was never there.
    if (!Exists(processId)) return WatchedProcess(processId, 0, kErrorInvalidParameter);
    if (const std::uint32_t refused = System().processes[processId].script.openError) {
        return WatchedProcess(processId, 0, refused);
    }
    // The process id doubles as the handle. It cannot be 0, which would read as not watched,
    // because Exists rejects id 0.
    return WatchedProcess(processId, processId, 0);
}

void WatchedProcess::Release() { handle_ = 0; }

bool WatchedProcess::WaitForEnd(unsigned milliseconds) const {
    // An unwatched process returns at once: the clock stays and no wait is recorded.
    if (!handle_) return false;
    FakeSystem& system = System();
    const std::int64_t begun = system.now;
    const std::optional<std::int64_t> end = EndOf(id_);
    // An end exactly at the limit counts. From 1000 with 250 milliseconds, an end at 1100 gives
    // true and moves the clock to 1100; an end at 1300 gives false and moves it to 1250.
    const bool ended = end && *end <= begun + milliseconds;
    // The max keeps the clock from running backwards when the process ended before the wait began.
    system.now = ended ? std::max(begun, *end) : begun + milliseconds;
    system.waits.push_back(testing::WaitRecord{id_, milliseconds, ended, begun});
    return ended;
}

std::int64_t MonotonicMilliseconds() { return System().now; }

std::int64_t& portable::FakeNow() { return System().now; }

std::optional<std::uint32_t> SessionOfThisProcess() { return System().session; }

void WriteStandardOutput(std::string_view utf8) { System().standardOutput.append(utf8); }
void WriteStandardError(std::string_view utf8) { System().standardError.append(utf8); }

void WriteDebugLine(std::string_view utf8) { System().debugLines.emplace_back(utf8); }

namespace testing {

WindowHandle OpenWindow(const FakeWindow& window) {
    // A handle given by the test is used as it is; otherwise the counter is raised first, so the
    // first one handed out is 1.
    const WindowHandle handle(window.handle != 0 ? window.handle : ++System().lastHandle);
    System().desktop.push_back(OpenFakeWindow{window, handle});
    // Creates the process's state if AddProcess has not been called for it; an existing script
    // keeps its end rule.
    FakeProcessState& process = System().processes[window.processId];
    process.script.id = window.processId;
    process.hadWindow = true;
    // A new window cancels the countdown that the closing of the previous last window began.
    process.lastWindowGoneAt.reset();
    return handle;
}

bool IsWindowOpen(WindowHandle window) { return Open(window) != System().desktop.end(); }

// Closes the window without a close request being counted or recorded; the process's end follows
// as after any other removal.
void CloseWindow(WindowHandle window) {
    if (auto open = Open(window); open != System().desktop.end()) RemoveWindow(open);
}

// Replaces the script only. What is known of the process's windows and end stays, so this may come
// before or after OpenWindow.
void AddProcess(const FakeProcess& process) { System().processes[process.id].script = process; }

void EndProcess(std::uint32_t id) {
    auto& desktop = System().desktop;
    // The windows go directly, without RemoveWindow: the end time set below decides in EndOf, so
    // the time the last window went is not needed.
    desktop.erase(std::remove_if(desktop.begin(), desktop.end(),
                                 [&](const OpenFakeWindow& open) { return open.window.processId == id; }),
                  desktop.end());
    FakeProcessState& process = System().processes[id];
    process.script.id = id;
    // A second call keeps the first end time.
    if (!process.endedAt) process.endedAt = System().now;
}

bool IsProcessRunning(std::uint32_t id) { return Exists(id); }

void AddExistingMutex(const std::string& name, std::uint32_t heldBy) {
    System().mutexes[name] = FakeMutex{kErrorAlreadyExists, heldBy};
}
void AddRefusedMutex(const std::string& name, std::uint32_t heldBy) {
    System().mutexes[name] = FakeMutex{kErrorAccessDenied, heldBy};
}
// Held for good, as heldBy is 0: no process's end makes it go away.
void AddFailingMutex(const std::string& name, std::uint32_t lastError) {
    System().mutexes[name] = FakeMutex{lastError, 0};
}

void SetSession(std::optional<std::uint32_t> session) { System().session = session; }

std::int64_t Now() { return System().now; }

// The references in this group show the live records: later calls add to them and Reset empties
// them, so copy what must outlast either.
const std::vector<LookupRecord>& Lookups() { return System().lookups; }
const std::vector<CloseRequestRecord>& CloseRequests() { return System().closeRequests; }
const std::vector<ProbeRecord>& Probes() { return System().probes; }
const std::vector<PauseRecord>& Pauses() { return System().pauses; }
const std::vector<WaitRecord>& Waits() { return System().waits; }
const std::string& StandardOutput() { return System().standardOutput; }
const std::string& StandardError() { return System().standardError; }
const std::vector<std::string>& DebugLines() { return System().debugLines; }

void Reset() {
    ResetKeepingFiles();
    portable::ResetFakeFiles();
}

void ResetKeepingFiles() {
    System() = FakeSystem{};
    portable::ResetFakeRunFacts();
    portable::ResetFakeSessions();
    rtl::testing::ResetSystemDoubles();
}

}  // namespace testing

}  // namespace sys
