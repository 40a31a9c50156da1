// Starting the copies, forwarding their records, waiting for them until
// the deadline, and the exit code they give together.
#include "app/sessions/session_copies.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/close_policy.h"
#include "app/record/run_record.h"
#include "app/sessions/run_mode.h"
#include "rtl/module_path.h"
#include "sys/process_watch.h"
#include "sys/session_copy.h"

namespace app {

namespace {

// How long a copy's record may still come through its pipe after its end.
constexpr std::int64_t kRecordAfterEnd = 2000;
// How often the wait looks at the time, at the longest.
constexpr unsigned kLookInterval = 1000;
// The most lines of a copy's record that the closer's takes: far more than
// a list's walk writes, few enough that a copy gone wrong cannot fill the
// disk.
constexpr int kMostCopyLines = 20000;

std::string SessionLabel(const sys::UserSession& session) {
    return "session " + std::to_string(session.id) + " (" + session.user + ", " + sys::SessionStateName(session.state) +
           ")";
}

// What a refusal means where it is common.
std::string WhyInWords(sys::CopyStep step, std::uint32_t code) {
    if (step == sys::CopyStep::UserToken && code == 1314) {
        return ": the closer does not run as the system account, which alone may start a program as a signed-in "
               "user";
    }
    if (step == sys::CopyStep::UserToken && code == 1008) return ": no user is signed in to the session any more";
    if (code == 5) return ": access denied";
    if (step == sys::CopyStep::Process && (code == 2 || code == 3)) {
        return ": the user cannot find the program (read access to the program and its folder is needed)";
    }
    return "";
}

std::string ExitCodeText(std::uint32_t code) {
    if (code <= 1) return std::to_string(code);
    char text[48];
    std::snprintf(text, sizeof text, "%lu (0x%08lX)", static_cast<unsigned long>(code),
                  static_cast<unsigned long>(code));
    return text;
}

struct RunningCopy {
    sys::UserSession session;
    std::int64_t startedAt = 0;
    std::optional<std::uint32_t> exitCode;
    std::int64_t endedAt = 0;
    bool done = false;
    bool endedAtDeadline = false;
    int lines = 0;  // of its record, taken so far
};

void ForwardLines(RunningCopy& running, sys::SessionCopy& copy) {
    for (const std::string& line : copy.TakeLines()) {
        if (++running.lines > kMostCopyLines) continue;
        Record("session " + std::to_string(running.session.id) + ": " +
               (running.lines == kMostCopyLines ? "(the copy's further lines are left out)" : line));
    }
}

void RecordEnd(const RunningCopy& running) {
    const std::string after = " after " + SecondsText(running.endedAt - running.startedAt);
    std::string how;
    if (running.endedAtDeadline) {
        how = "copy still running at the deadline (" + SecondsText(running.endedAt - running.startedAt) +
              "): ended; it counts as not closed";
    } else if (*running.exitCode == 1) {
        how = "copy ended with exit code 1" + after + ": every application of the session closed";
    } else if (*running.exitCode == 0) {
        how = "copy ended with exit code 0" + after + ": not every application of the session closed";
    } else {
        how = "copy ended with exit code " + ExitCodeText(*running.exitCode) + after + ": it failed";
    }
    Record(SessionLabel(running.session) + ": " + how);
}

}  // namespace

int CloseInUserSessions(const sys::SessionSearch& found, int rows) {
    std::string listed;
    for (const sys::UserSession& session : found.sessions)
        listed += (listed.empty() ? "" : ", ") + SessionLabel(session);
    Record(
        "this run cannot see the users' desktop: it closes through a copy of itself in each signed-in user's "
        "session" +
        std::string(found.fromConsole ? " (the system lists no sessions: the active console session's)" : "") + ": " +
        listed);

    const std::string program = rtl::ModuleFileName();
    std::vector<RunningCopy> running;
    std::vector<sys::SessionCopy> copies;
    bool allClosed = true;
    for (const sys::UserSession& session : found.sessions) {
        sys::CopyStart start = sys::StartSessionCopy(session.id, program, kCopyArgument);
        if (!start.copy) {
            Record(SessionLabel(session) + ": no copy started: " + sys::CopyStepCall(start.failedStep) +
                   " failed, system code " + std::to_string(start.systemCode) +
                   WhyInWords(start.failedStep, start.systemCode));
            allClosed = false;
            continue;
        }
        Record(SessionLabel(session) + ": copy started, process " + std::to_string(start.copy->ProcessId()));
        RunningCopy copy;
        copy.session = session;
        copy.startedAt = sys::MonotonicMilliseconds();
        running.push_back(std::move(copy));
        copies.push_back(std::move(*start.copy));
    }
    if (copies.empty()) {
        Record("no session could be reached: the users' applications could not be looked at; exit code 0");
        return 0;
    }

    const std::int64_t deadline = sys::MonotonicMilliseconds() + CopiesDeadline(rows);
    for (;;) {
        const std::int64_t now = sys::MonotonicMilliseconds();
        bool allDone = true;
        for (size_t i = 0; i < copies.size(); ++i) {
            RunningCopy& copy = running[i];
            if (copy.done) continue;
            ForwardLines(copy, copies[i]);
            if (!copy.exitCode) {
                copy.exitCode = copies[i].ExitCode();
                if (copy.exitCode) copy.endedAt = now;
            }
            // Ended, and its record through (or given up after a while).
            if (copy.exitCode && (!copies[i].RecordOpen() || now >= copy.endedAt + kRecordAfterEnd)) {
                copy.done = true;
                RecordEnd(copy);
                continue;
            }
            allDone = false;
        }
        if (allDone) break;
        if (now >= deadline) {
            for (size_t i = 0; i < copies.size(); ++i) {
                RunningCopy& copy = running[i];
                if (copy.done) continue;
                if (!copy.exitCode) {
                    copies[i].End(0);
                    copy.endedAtDeadline = true;
                    copy.exitCode = 0;
                    copy.endedAt = now;
                }
                ForwardLines(copy, copies[i]);
                copy.done = true;
                RecordEnd(copy);
            }
            break;
        }
        sys::WaitForCopies(copies, static_cast<unsigned>(std::min<std::int64_t>(deadline - now, kLookInterval)));
    }
    int closedSessions = 0;
    for (const RunningCopy& copy : running) {
        if (copy.exitCode == 1u && !copy.endedAtDeadline) ++closedSessions;
    }
    allClosed = allClosed && closedSessions == static_cast<int>(running.size());
    Record(std::to_string(closedSessions) + " of " + std::to_string(found.sessions.size()) +
           (found.sessions.size() == 1 ? " session" : " sessions") + " closed every application" +
           (allClosed ? "" : ": not every application closed"));
    return allClosed ? 1 : 0;
}

}  // namespace app
