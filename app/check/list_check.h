#pragma once
// A dry run of a list: reads it exactly as the closer does and finds out,
// row by row, what the closer would do with it on this desktop now, without
// doing any of it. The probe is the closer's own (it creates the mutex and
// closes it at once, leaving nothing behind); nothing is sent to any window
// and the list file is only read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/application_window.h"
#include "app/check/warning.h"
#include "app/list_encoding.h"
#include "app/row_decision.h"
#include "sys/mutex_probe.h"
#include "sys/user_sessions.h"
#include "sys/window_survey.h"

namespace app::check {

// What the closer would do once the window it asks to close has gone.
enum class AfterWindowGone {
    Nothing,         // a window found by its title: its program is not waited for
    WaitForProgram,  // wait for its program to end (and the mutex to go, where the probe found it)
    ProgramGoesOn,   // its program shows other windows and goes on: counts as closed
};

// A program that shows windows of the row's class.
struct ProgramOfClass {
    std::uint32_t processId = 0;
    std::string imageName;  // UTF-8; empty when hidden from us
};

struct RowCheck {
    int row = 0;  // 1-based, in file order
    // The values as the closer reads them (bytes of the ANSI code page).
    std::string application;
    std::string className;
    std::string mutex;
    std::string probeName;  // ANSI bytes, as probed
    sys::MutexProbeResult probe{};
    FoundBy foundBy = FoundBy::Nothing;
    std::optional<sys::WindowFacts> window;  // the window the closer would find first
    int otherWindows = 0;                    // other visible windows of its program
    // What the closer decides at the start of the row (app/row_decision.h):
    // Close, HeldElsewhere or NotRunning.
    RowDecision decision = RowDecision::NotRunning;
    AfterWindowGone afterWindowGone = AfterWindowGone::Nothing;  // where the decision is Close
    bool looksAtMutexAgain = false;                              // once its program has ended
    std::vector<ProgramOfClass> classPrograms;                   // in lookup order, each once
    std::vector<Warning> warnings;
};

struct ListCheck {
    std::string listPath;                  // the full path the table resolved (ANSI bytes)
    std::optional<ListEncoding> encoding;  // none when there is no file
    std::optional<std::uint32_t> session;  // the session the check ran in
    // Where the closer keeps its record when it runs as this account (UTF-8);
    // none when the system gives the account no temporary folder.
    std::optional<std::string> recordFile;
    // The closer, run here, cannot see the users' desktop and closes
    // through a copy in each of these sessions (none: no user is signed in,
    // and it closes here).
    bool reachesUserSessions = false;
    std::vector<sys::UserSession> userSessions;
    std::vector<RowCheck> rows;
    std::vector<Warning> listWarnings;  // about the file as a whole

    int WarningCount() const;
};

// Reads the list through the closer's table settings and checks every row.
// A list the closer could not read raises the very error the closer would
// show (an exception of the rtl::Exception family, EListEncodingError
// among them).
ListCheck CheckList(const std::string& listPath);

}  // namespace app::check
