#pragma once
// The record of a run, for when no one watched it: an installer that ran the
// closer as a service, or on a screen no one looked at. One line per step
// goes to the system's debug output (sys/debug_output.h), where DebugView or
// a debugger reads it; nothing is shown, no file is written, no setting is
// read. Each line begins with the program's name and a colon.
#include <string>

#include "ui/dialogs.h"
#include "ui/display_text.h"

namespace app {

// Writes "<program>: <line>" (UTF-8); the program's name is the
// executable's file name without its extension.
void Record(const std::string& line);

// A box and what became of it: "box (error), shown and answered: <text>" or
// "box (error), not shown (no one can see this window station): <text>".
void RecordBox(const char* kind, ui::BoxOutcome outcome, const ui::DisplayText& text);

}  // namespace app
