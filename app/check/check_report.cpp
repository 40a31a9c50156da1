// The checker's answer as a readable report and as one JSON document.
#include "app/check/check_report.h"

#include "app/check/json_text.h"
#include "app/close_policy.h"
#include "app/probe_name.h"
#include "rtl/ansi_text.h"

namespace app::check {

namespace {

std::string Utf8(const std::string& ansi) { return rtl::Utf8FromAnsi(ansi); }

// A value of the list in the readable report; an empty one says so.
std::string ShownValue(const std::string& ansi) { return ansi.empty() ? "(empty)" : Utf8(ansi); }

const char* MutexState(sys::MutexProbeAnswer answer) {
    switch (answer) {
        case sys::MutexProbeAnswer::Absent: return "absent";
        case sys::MutexProbeAnswer::Exists:
        case sys::MutexProbeAnswer::Refused: return "exists";
        case sys::MutexProbeAnswer::Failed: return "error";
    }
    return "error";
}

const char* ActionName(PlannedAction action) {
    switch (action) {
        case PlannedAction::Close: return "close";
        case PlannedAction::HeldByOtherUser: return "held-by-other-user";
        case PlannedAction::None: return "none";
    }
    return "none";
}

std::string ActionText(const RowCheck& row) {
    switch (row.action) {
        case PlannedAction::Close: return "ask this window to close (" + CloseRequestsInWords() + ")";
        case PlannedAction::HeldByOtherUser:
            return "report the application as held by another user (no window of it here, its mutex exists)";
        case PlannedAction::None: break;
    }
    return "nothing: not running, counts as closed";
}

std::string Plural(int count, const char* noun) { return std::to_string(count) + " " + noun + (count == 1 ? "" : "s"); }

std::string WindowJson(const sys::WindowFacts& window) {
    return "{\"handle\": " + JsonString(HandleText(window.handle)) + ", \"title\": " + JsonString(window.title) +
           ", \"class\": " + JsonString(window.className) + ", \"pid\": " + std::to_string(window.processId) +
           ", \"image\": " + JsonString(window.imageName);
}

std::string JsonList(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (size_t i = 0; i < texts.size(); ++i) json += (i ? ", " : "") + JsonString(texts[i]);
    return json + "]";
}

}  // namespace

std::string ReportText(const ListCheck& check) {
    std::string text =
        "List " + Utf8(check.listPath) + ": " + Plural(static_cast<int>(check.rows.size()), "row") + "\n";
    if (check.encoding) text += "Encoding: " + ListEncodingName(*check.encoding) + "\n";
    for (const RowCheck& row : check.rows) {
        text += "\nRow " + std::to_string(row.row) + "\n";
        text += "  APPLICATIONNAME  " + ShownValue(row.application) + "\n";
        text += "  CLASSNAME        " + ShownValue(row.className) + "\n";
        text += "  MUTEX            " + ShownValue(row.mutex) + "\n";
        text += "  probe            " + Utf8(row.probeName) + ": " + ProbeFindingText(row.probe) + "\n";
        if (row.window) {
            text += "  window           " + WindowText(*row.window) + ", found by " + FoundByName(row.foundBy) + "\n";
        } else {
            text += "  window           none found\n";
        }
        text += "  action           " + ActionText(row) + "\n";
    }
    const int warnings = check.WarningCount();
    if (warnings > 0) {
        text += "\nWarnings\n";
        for (const std::string& warning : check.listWarnings) text += "  list: " + warning + "\n";
        for (const RowCheck& row : check.rows) {
            for (const std::string& warning : row.warnings) {
                text += "  row " + std::to_string(row.row) + ": " + warning + "\n";
            }
        }
    }
    text += "\n" + Plural(static_cast<int>(check.rows.size()), "row") + ", " + Plural(warnings, "warning") + "\n";
    return text;
}

std::string ReportJson(const ListCheck& check) {
    std::string json = "{\"list\": " + JsonString(Utf8(check.listPath)) +
                       ", \"encoding\": " + (check.encoding ? JsonString(ListEncodingName(*check.encoding)) : "null") +
                       ", \"warnings\": " + JsonList(check.listWarnings) + ", \"rows\": [";
    for (size_t i = 0; i < check.rows.size(); ++i) {
        const RowCheck& row = check.rows[i];
        json += i ? ",\n  " : "\n  ";
        json += "{\"row\": " + std::to_string(row.row) + ", \"application\": " + JsonString(Utf8(row.application)) +
                ", \"class\": " + JsonString(Utf8(row.className)) + ", \"mutex\": " + JsonString(Utf8(row.mutex)) +
                ", \"probe\": " + JsonString(Utf8(row.probeName)) +
                ", \"mutexState\": " + JsonString(MutexState(row.probe.answer)) +
                ", \"systemCode\": " + std::to_string(row.probe.lastError) + ", \"window\": ";
        if (row.window) {
            json += WindowJson(*row.window) + ", \"foundBy\": " + JsonString(FoundByName(row.foundBy)) + "}";
        } else {
            json += "null";
        }
        json +=
            ", \"action\": " + JsonString(ActionName(row.action)) + ", \"warnings\": " + JsonList(row.warnings) + "}";
    }
    return json + (check.rows.empty() ? "]}\n" : "\n]}\n");
}

std::string WindowsText(const std::vector<sys::WindowFacts>& windows) {
    std::string text;
    int shown = 0;
    for (const sys::WindowFacts& window : windows) {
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
    bool first = true;
    for (const sys::WindowFacts& window : windows) {
        if (!window.visible) continue;
        json += first ? "\n  " : ",\n  ";
        first = false;
        json += WindowJson(window) + "}";
    }
    return json + (first ? "]}\n" : "\n]}\n");
}

}  // namespace app::check
