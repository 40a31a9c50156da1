// The record of a run, line by line, to the system's debug output and to
// the record file.
#include "app/record/run_record.h"

#include <optional>

#include "app/close_policy.h"
#include "app/program_version.h"
#include "app/record/record_file.h"
#include "rtl/ansi_text.h"
#include "rtl/module_path.h"
#include "rtl/window_station.h"
#include "sys/debug_output.h"
#include "sys/run_facts.h"
#include "sys/session.h"

namespace app {

namespace {

std::string ProgramName() {
    const std::string path = rtl::ModuleFileName();
    std::string name = path.substr(rtl::AnsiFileNameStart(path));
    if (const size_t period = name.rfind('.'); period != std::string::npos && period > 0) name.resize(period);
    return rtl::Utf8FromAnsi(name);
}

// The file of the run that is being recorded; one per process, as the debug
// output is: every step of the run records to it, from wherever it runs.
struct RecordingFile {
    sys::AppendFile* file = nullptr;
    std::string path;
    bool lostLines = false;
};
RecordingFile recording;
std::function<void(const std::string&)> forwarding;

std::string RunLine() {
    const std::optional<std::uint32_t> session = sys::SessionOfThisProcess();
    return "run " + sys::LocalTimeText() + ": " + rtl::Utf8FromAnsi(rtl::ModuleFileName()) + " " + kProgramVersion +
           ", session " + (session ? std::to_string(*session) : std::string("unknown")) + ", window station " +
           (rtl::WindowStationVisible() ? "visible" : "not visible") + ", account " + sys::AccountName();
}

const char* BoxOutcomeText(ui::BoxOutcome outcome) {
    switch (outcome) {
        case ui::BoxOutcome::Answered: return "shown and answered";
        case ui::BoxOutcome::NotShown: return "not shown (no one can see this window station)";
        case ui::BoxOutcome::NotAnswered: return nullptr;  // with its bound, below
        case ui::BoxOutcome::NoOneThere: return "not shown (an earlier box was not answered: no one is at the screen)";
        case ui::BoxOutcome::PassedOver: return "not shown (boxes are passed over in this run)";
    }
    return "shown and answered";
}

}  // namespace

RecordFileOfRun::RecordFileOfRun() : opened_(OpenRecordFile()) {
    const std::string name = ProgramName() + ": ";
    if (opened_.file.IsOpen()) {
        sys::WriteDebugLine(name + "record file " + opened_.path +
                            (opened_.note.empty() ? "" : " (" + opened_.note + ")"));
        recording = RecordingFile{&opened_.file, opened_.path, false};
    } else {
        sys::WriteDebugLine(name + "no record file" + (opened_.path.empty() ? "" : " " + opened_.path) + ": " +
                            opened_.problem);
    }
    Record(RunLine());
}

RecordFileOfRun::~RecordFileOfRun() {
    recording = RecordingFile{};
    opened_.file.Close();
}

RecordForwarding::RecordForwarding(std::function<void(const std::string&)> forward) { forwarding = std::move(forward); }

RecordForwarding::~RecordForwarding() { forwarding = nullptr; }

void Record(const std::string& line) {
    const std::string recorded = ProgramName() + ": " + line;
    sys::WriteDebugLine(recorded);
    if (forwarding) forwarding(line);
    // A line that cannot be written is lost to the file alone: the debug
    // output has it, and the run goes on as it would have.
    if (recording.file && !recording.file->Append(recorded + "\r\n") && !recording.lostLines) {
        recording.lostLines = true;
        sys::WriteDebugLine(ProgramName() + ": record file " + recording.path +
                            ": a line could not be written; the file may lack lines from here on");
    }
}

void RecordBox(const char* kind, ui::BoxOutcome outcome, const ui::DisplayText& text) {
    const char* what = BoxOutcomeText(outcome);
    const std::string how = what ? what : "shown, not answered within " + SecondsText(kBoxAnswerBound) + ": taken down";
    Record(std::string("box (") + kind + "), " + how + ": " + ui::Utf8Of(text));
}

}  // namespace app
