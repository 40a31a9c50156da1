// The record of a run, line by line, to the system's debug output.
#include "app/run_record.h"

#include "rtl/ansi_text.h"
#include "rtl/module_path.h"
#include "sys/debug_output.h"

namespace app {

namespace {

// Puts the program's name before each line and sends it to the debug output; RecordBox words a
// box's outcome and goes through Record too.
std::string ProgramName() {
    const std::string path = rtl::ModuleFileName();
    std::string name = path.substr(rtl::AnsiFileNameStart(path));
    // Cuts at the last period: "tool.v2.exe" gives "tool.v2". A name whose only period comes first
    // stays whole.
    if (const size_t period = name.rfind('.'); period != std::string::npos && period > 0) name.resize(period);
    return rtl::Utf8FromAnsi(name);
}

}  // namespace

void Record(const std::string& line) { sys::WriteDebugLine(ProgramName() + ": " + line); }

void RecordBox(const char* kind, ui::BoxOutcome outcome, const ui::DisplayText& text) {
    const char* what =
        outcome == ui::BoxOutcome::Answered ? "shown and answered" : "not shown (no one can see this window station)";
    Record(std::string("box (") + kind + "), " + what + ": " + ui::Utf8Of(text));
}

}  // namespace app
