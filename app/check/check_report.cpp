// The checker's answer as a readable report and as one JSON document.
#include "app/check/check_report.h"

#include "app/check/json_text.h"
#include "app/close_policy.h"
#include "app/probe_name.h"
#include "rtl/ansi_text.h"

namespace app::check {

namespace {

// Renders a finished ListCheck, or a set of window facts, as readable text or as JSON. ReportText
// and ReportJson walk the same rows, and the small helpers turn one decision, window or program
// into words or a JSON piece. Paths and list values arrive as ANSI and pass through Utf8 before
// they are joined or escaped, while window titles, class names and warning texts are used as they
// come. WindowJson returns an object that is still open, so its caller has to finish it.
std::string Utf8(const std::string& ansi) { return rtl::Utf8FromAnsi(ansi); }

// A value of the list in the readable report; an empty one says so.
std::string ShownValue(const std::string& ansi) { return ansi.empty() ? "(empty)" : Utf8(ansi); }

const char* MutexState(sys::MutexProbeAnswer answer) {
    switch (answer) {
        case sys::MutexProbeAnswer::Absent: return "absent";
        case sys::MutexProbeAnswer::Exists:
        // A refused probe is reported like an existing mutex; the two differ only through
        // systemCode, which ReportJson writes beside this state.
        case sys::MutexProbeAnswer::Refused: return "exists";
        case sys::MutexProbeAnswer::Failed: return "error";
    }
    return "error";
}

// The JSON name of what the closer does first.
const char* ActionName(RowDecision decision) {
    switch (decision) {
        case RowDecision::Close: return "close";
        case RowDecision::HeldElsewhere: return "held-by-other-user";
        case RowDecision::NotRunning:
        case RowDecision::Closed:
        case RowDecision::Hosted:
        case RowDecision::StillOpen:
        case RowDecision::Unanswered:
        case RowDecision::StillRunning: break;
    }
    return "none";
}

const char* AfterWindowGoneName(AfterWindowGone after) {
    switch (after) {
        case AfterWindowGone::WaitForProgram: return "wait-for-program";
        case AfterWindowGone::ProgramGoesOn: return "program-goes-on";
        case AfterWindowGone::Nothing: break;
    }
    return "nothing";
}

std::string ActionText(const RowCheck& row) {
    switch (row.decision) {
        case RowDecision::Close: break;
        case RowDecision::HeldElsewhere:
            return "report the application as held by another user (no window of it here, its mutex exists)";
        case RowDecision::NotRunning:
        case RowDecision::Closed:
        case RowDecision::Hosted:
        case RowDecision::StillOpen:
        case RowDecision::Unanswered:
        case RowDecision::StillRunning: return "nothing: not running, counts as closed";
    }
    const std::string ask = "ask this window to close (" + CloseRequestsInWords() + ")";
    switch (row.afterWindowGone) {
        case AfterWindowGone::WaitForProgram:
            return ask + ", then wait up to " + ProgramWaitInWords() + " for its program to end" +
                   (row.looksAtMutexAgain ? " and its mutex to go" : "");
        case AfterWindowGone::ProgramGoesOn:
            return ask + "; its program goes on with its other windows, which counts as closed";
        case AfterWindowGone::Nothing: break;
    }
    return ask + "; its program is not waited for (the window was found by its title)";
}

// Only adds an "s", so it suits nouns with a regular plural: 1 gives "1 row", while 0 gives "0
// rows".
std::string Plural(int count, const char* noun) { return std::to_string(count) + " " + noun + (count == 1 ? "" : "s"); }

std::string OtherWindowsText(int count) {
    return count == 0 ? "no other visible window"
                      : std::to_string(count) + (count == 1 ? " other visible window" : " other visible windows");
}

std::string ProgramText(std::uint32_t processId, const std::string& imageName) {
    return "process " + std::to_string(processId) + (imageName.empty() ? std::string() : " (" + imageName + ")");
}

// Leaves off the closing brace so that ReportJson can add foundBy and otherWindows to the same
// object; WindowsJson adds the brace alone.
std::string WindowJson(const sys::WindowFacts& window) {
    return "{\"handle\": " + JsonString(HandleText(window.handle)) + ", \"title\": " + JsonString(window.title) +
           ", \"class\": " + JsonString(window.className) + ", \"pid\": " + std::to_string(window.processId) +
           ", \"image\": " + JsonString(window.imageName);
}

std::string WarningsJson(const std::vector<Warning>& warnings) {
    std::string json = "[";
    // The separator goes before every element but the first, so no warnings give "[]" and two give
    // one comma between them.
    for (size_t i = 0; i < warnings.size(); ++i) json += (i ? ", " : "") + JsonString(warnings[i].text);
    return json + "]";
}

std::string ProgramsJson(const std::vector<ProgramOfClass>& programs) {
    std::string json = "[";
    for (size_t i = 0; i < programs.size(); ++i) {
        // The explicit std::string is needed because the separator and the literal are both
        // character pointers, which + cannot join.
        json += (i ? ", " : "") + std::string("{\"pid\": ") + std::to_string(programs[i].processId) +
                ", \"image\": " + JsonString(programs[i].imageName) + "}";
    }
    return json + "]";
}

// Where the closer would close when run here: it cannot see the users'
// desktop from here, so it reaches each signed-in user's session through a
// copy; their windows are not among the rows' findings.
std::string SessionsText(const std::vector<sys::UserSession>& sessions) {
    if (sessions.empty()) {
        return "Sessions: this desktop is not the users' and no user is signed in: the closer, run here, closes "
               "here\n";
    }
    std::string text =
        "Sessions: this desktop is not the users'; the closer, run here, closes through a copy of "
        "itself in ";
    for (size_t i = 0; i < sessions.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::string("session ") + std::to_string(sessions[i].id) + " (" +
                sessions[i].user + ", " + sys::SessionStateName(sessions[i].state) + ")";
    }
    return text + ", whose windows cannot be seen from here\n";
}

std::string SessionsJson(const std::vector<sys::UserSession>& sessions) {
    std::string json = "[";
    for (size_t i = 0; i < sessions.size(); ++i) {
        json += (i ? ", " : "") + std::string("{\"session\": ") + std::to_string(sessions[i].id) +
                ", \"user\": " + JsonString(sessions[i].user) +
                ", \"state\": " + JsonString(sys::SessionStateName(sessions[i].state)) + "}";
    }
    return json + "]";
}

}  // namespace

std::string ReportText(const ListCheck& check) {
    std::string text =
        "List " + Utf8(check.listPath) + ": " + Plural(static_cast<int>(check.rows.size()), "row") + "\n";
    if (check.encoding) text += "Encoding: " + ListEncodingName(*check.encoding) + "\n";
    if (check.recordFile) text += "The closer's record file: " + *check.recordFile + "\n";
    if (check.reachesUserSessions) text += SessionsText(check.userSessions);
    for (const RowCheck& row : check.rows) {
        text += "\nRow " + std::to_string(row.row) + "\n";
        text += "  APPLICATIONNAME  " + ShownValue(row.application) + "\n";
        text += "  CLASSNAME        " + ShownValue(row.className) + "\n";
        text += "  MUTEX            " + ShownValue(row.mutex) + "\n";
        text += "  probe            " + Utf8(row.probeName) + ": " + ProbeFindingText(row.probe) + "\n";
        if (row.window) {
            text += "  window           " + WindowText(*row.window) + ", found by " + FoundByName(row.foundBy) + "\n";
            text += "  program          " + ProgramText(row.window->processId, row.window->imageName) + ", " +
                    OtherWindowsText(row.otherWindows) + "\n";
        } else {
            text += "  window           none found\n";
        }
        text += "  action           " + ActionText(row) + "\n";
    }
    const int warnings = check.WarningCount();
    if (warnings > 0) {
        text += "\nWarnings\n";
        for (const Warning& warning : check.listWarnings) text += "  list: " + warning.text + "\n";
        for (const RowCheck& row : check.rows) {
            for (const Warning& warning : row.warnings) {
                text += "  row " + std::to_string(row.row) + ": " + warning.text + "\n";
            }
        }
    }
    text += "\n" + Plural(static_cast<int>(check.rows.size()), "row") + ", " + Plural(warnings, "warning") + "\n";
    return text;
}

std::string ReportJson(const ListCheck& check) {
    std::string json = "{\"list\": " + JsonString(Utf8(check.listPath)) +
                       ", \"encoding\": " + (check.encoding ? JsonString(ListEncodingName(*check.encoding)) : "null") +
                       ", \"session\": " + (check.session ? std::to_string(*check.session) : "null") +
                       ", \"recordFile\": " + (check.recordFile ? JsonString(*check.recordFile) : "null") +
                       ", \"reachesUserSessions\": " + (check.reachesUserSessions ? "true" : "false") +
                       ", \"userSessions\": " + SessionsJson(check.userSessions) +
                       ", \"warnings\": " + WarningsJson(check.listWarnings) + ", \"rows\": [";
    for (size_t i = 0; i < check.rows.size(); ++i) {
        const RowCheck& row = check.rows[i];
        json += i ? ",\n  " : "\n  ";
        json += "{\"row\": " + std::to_string(row.row) + ", \"application\": " + JsonString(Utf8(row.application)) +
                ", \"class\": " + JsonString(Utf8(row.className)) + ", \"mutex\": " + JsonString(Utf8(row.mutex)) +
                ", \"probe\": " + JsonString(Utf8(row.probeName)) +
                ", \"mutexState\": " + JsonString(MutexState(row.probe.answer)) +
                ", \"systemCode\": " + std::to_string(row.probe.lastError) + ", \"window\": ";
        if (row.window) {
            json += WindowJson(*row.window) + ", \"foundBy\": " + JsonString(FoundByName(row.foundBy)) +
                    ", \"otherWindows\": " + std::to_string(row.otherWindows) + "}";
        } else {
            json += "null";
        }
        json += ", \"action\": " + JsonString(ActionName(row.decision)) + ", \"afterWindowGone\": " +
                (row.decision == RowDecision::Close ? JsonString(AfterWindowGoneName(row.afterWindowGone)) : "null") +
                ", \"looksAtMutexAgain\": " + (row.looksAtMutexAgain ? "true" : "false") +
                ", \"classPrograms\": " + ProgramsJson(row.classPrograms) +
                ", \"warnings\": " + WarningsJson(row.warnings) + "}";
    }
    return json + (check.rows.empty() ? "]}\n" : "\n]}\n");
}

std::string WindowsText(const std::vector<sys::WindowFacts>& windows) {
    std::string text;
    int shown = 0;
    for (const sys::WindowFacts& window : windows) {
        // Hidden windows are skipped before counting, so the total at the end matches the lines
        // printed.
        if (!window.visible) continue;
        ++shown;
        text += "class \"" + window.className + "\"  title \"" + window.title + "\"  " + HandleText(window.handle) +
                "  process " + std::to_string(window.processId) +
                (window.imageName.empty() ? std::string() : " (" + window.imageName + ")") + "\n";
    }
    return text + Plural(shown, "visible top-level window") + "\n";
}

std::string WindowsJson(const std::vector<sys::WindowFacts>& windows) {
    std::string json = "{\"windows\": [";
    // A flag decides the separator, not the position in the vector, because hidden windows are
    // skipped: if the first window is hidden and the second visible, a test on the index would put
    // a comma before the first object.
    bool first = true;
    for (const sys::WindowFacts& window : windows) {
        if (!window.visible) continue;
        json += first ? "\n  " : ",\n  ";
        first = false;
        json += WindowJson(window) + "}";
    }
    // If the flag is still set, no visible window was written and the array closes empty on the
    // same line.
    return json + (first ? "]}\n" : "\n]}\n");
}

}  // namespace app::check
