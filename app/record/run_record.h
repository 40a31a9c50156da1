#pragma once
// The record of a run, for when no one watched it: an installer that ran the
// closer as a service, or on a screen no one looked at. One line per step
// goes to the system's debug output (sys/debug_output.h), where DebugView or
// a debugger reads it, and, while a RecordFileOfRun is open, to the record
// file (app/record/record_file.h), where an administrator reads it afterwards.
// Nothing is shown, no setting is read. Each line begins with the program's
// name and a colon.
#include <functional>
#include <memory>
#include <string>

#include "app/record/record_file.h"
#include "ui/dialogs.h"
#include "ui/display_text.h"

namespace app {

// The record file for the whole of a run: made first thing, ended last.
// Opening it names the file in the first line of the debug output (or says
// why there is none), then writes the run's first line, to both: when, the
// program's path and version, its session, whether its window station is
// visible, and the account. A file that cannot be opened or written never
// changes the run: its lines still go to the debug output.
class RecordFileOfRun {
public:
    RecordFileOfRun();
    ~RecordFileOfRun();
    RecordFileOfRun(const RecordFileOfRun&) = delete;
    RecordFileOfRun& operator=(const RecordFileOfRun&) = delete;

private:
    OpenedRecordFile opened_;
};

// While one lives, every line recorded goes to forward too, as it was
// given to Record (without the program's name): a copy's record to the
// closer that started it.
class RecordForwarding {
public:
    explicit RecordForwarding(std::function<void(const std::string&)> forward);
    ~RecordForwarding();
    RecordForwarding(const RecordForwarding&) = delete;
    RecordForwarding& operator=(const RecordForwarding&) = delete;
};

// Writes "<program>: <line>" (UTF-8); the program's name is the
// executable's file name without its extension.
void Record(const std::string& line);

// A box and what became of it: "box (error), shown and answered: <text>",
// "box (error), not shown (no one can see this window station): <text>",
// and so on for each outcome.
void RecordBox(const char* kind, ui::BoxOutcome outcome, const ui::DisplayText& text);

}  // namespace app
