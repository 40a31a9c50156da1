#pragma once
// One end-to-end case: the program under test in a fresh folder with the
// case's list file, the target applications it is to close, and a watcher
// that answers its message boxes; and everything that the run left behind.
#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/close_policy.h"
#include "tests/e2e/support/event_log.h"

namespace e2e {

// What a case takes beyond the close policy's own waits, at most: Wine
// starting and ending its processes, the watcher answering boxes.
inline constexpr DWORD kRunOverhead = 30000;
// The longest a case of one row runs before it is ended and failed: every
// request with its pause, the wait for the program, and the overhead. A
// case that waits for a longer bound of the policy adds it to the overhead.
inline constexpr DWORD kRunLimit =
    app::kMaxCloseRequests * app::kPauseAfterCloseRequest + app::kWaitForProgramEnd + kRunOverhead;

// One e2e_target process (see its usage).
struct TargetSetup {
    std::string id;  // names its record in the run
    std::wstring class_name;
    std::wstring title;
    std::wstring mutex;  // full kernel name; empty for none
    bool window = true;
    std::wstring behaviour = L"closes";
    // Once its window went: empty, it ends; milliseconds or "forever", it
    // goes on without a window that long.
    std::wstring linger;
    std::wstring second_window;  // the class of a second window that stays; empty: none
    std::wstring image;          // the program's file name; empty: e2e_target.exe itself
};

struct Scenario {
    std::wstring program;                  // full path; empty: the program under test
    std::optional<std::string> list_file;  // bytes of the list file; none: no file
    std::wstring list_name;                // the list file's name; empty: the program's name with ".dat"
    // More files beside the program (name, bytes).
    std::vector<std::pair<std::wstring, std::string>> extra_files;
    // The program that is started, with the arguments below, in the
    // program's folder; empty: the copy of the program itself. A launcher
    // (a command interpreter running a script) starts the program in turn.
    std::wstring launcher;
    std::vector<std::wstring> program_arguments;
    // The watcher follows the first process of this executable name instead
    // of the started one (the program that a launcher starts).
    std::wstring watch_image;
    bool capture_output = false;  // keep the started process's output
    // The program runs under e2e_listener, which keeps what it writes to the
    // debug output: RunRecord::record. Not with a launcher.
    bool record = false;
    // With record: the program runs on a desktop of a window station of its
    // own that no person (and no watcher) sees, as under a service.
    bool hidden_station = false;
    // The program is started by a real service (tests/e2e/service), as a
    // deployment agent starts an installation: on the service's window
    // station, which no one sees. Its record is read from its record file
    // only (RunRecord::record), and no watcher runs: no box can be seen.
    bool as_service = false;
    // Files in the case's folder for temporary files before the run (name,
    // bytes), and links of the host system there (name, the file it leads
    // to in the same folder).
    std::vector<std::pair<std::wstring, std::string>> temp_files;
    std::vector<std::pair<std::wstring, std::wstring>> temp_links;
    // The program runs this many times in a row in the same folders.
    int runs = 1;
    std::vector<TargetSetup> targets;
    // How the watcher answers the boxes: "ok", "enter", "escape", or "none"
    // (no one is at the screen).
    std::wstring answer = L"ok";
    DWORD run_limit_ms = kRunLimit;  // the run is ended and failed after this
    int expected_seconds = 3;        // longer cases are started first
};

struct TargetRecord {
    std::vector<double> requests;  // times of the WM_CLOSE requests
    std::vector<LogRecord> events;
    std::optional<double> Time(const std::string& event) const;
    // Its window was destroyed: the application has closed.
    bool Closed() const { return Time("destroyed").has_value(); }
    // Once the run had ended: the process still ran, and showed a box.
    bool running_after_run = false;
    bool box_open_after_run = false;
};

struct DialogRecord {
    double time = 0;
    std::string title;
    std::string icon;
    std::vector<std::string> buttons;
    int offset_x = 0;
    int offset_y = 0;
    std::string text;
    // What the program's other windows showed while the box was up (the
    // progress text), texts joined by "|".
    std::string beside;
    std::string answer;  // empty: not answered
    bool closed_by_answer = false;
    std::optional<double> gone;  // when the watcher saw it go
};

struct WindowRecord {
    std::string title;
    int client_width = 0;
    int client_height = 0;
    bool topmost = false;
    bool tool_window = false;
    int offset_x = 0;
    int offset_y = 0;
};

struct RunRecord {
    std::string harness_error;    // set when the case itself could not be run
    std::wstring program;         // full path of the program under test
    bool hidden_station = false;  // as the scenario had it
    bool ended_in_time = false;
    DWORD exit_code = 0;
    double started = 0;
    double ended = 0;
    std::vector<DialogRecord> dialogs;
    std::vector<WindowRecord> windows;
    std::map<std::string, TargetRecord> targets;
    std::optional<std::string> list_file_before;
    std::optional<std::string> list_file_after;
    std::vector<std::string> listing_before;
    std::vector<std::string> listing_after;
    std::string output;               // the standard output, when captured
    std::string error_output;         // the standard error, when captured
    std::vector<std::string> record;  // the debug output's lines, when recorded
    // With as_service: the service's window station ("visible", "hidden").
    std::string service_station;
    // The folder for temporary files that the program got (TMP and TEMP),
    // and the files in it after the run, by name.
    std::wstring temp_folder;
    std::map<std::string, std::string> temp_files;

    // From the start of the first run to the end of the last.
    double Seconds() const { return (ended - started) / 1000.0; }
    // The program's record file in its temporary folder, when there is one.
    std::optional<std::string> RecordFile() const;
    const TargetRecord& Target(const std::string& id) const;
};

// The run's story in times from its start, for failure messages.
std::string Describe(const RunRecord& run);

// Runs the scenario with a copy of the program, of the same file name, whose
// list file is the copy's name with the extension ".dat". Problems of the
// harness itself end up in harness_error, never as exceptions.
RunRecord RunScenario(const Scenario& scenario, const std::wstring& program_under_test);

}  // namespace e2e
