// The program entry's work: the record file, the application, Form1, the
// message loop, the exit code.
#include "app/program.h"

#include <exception>

#include "app/close_policy.h"
#include "app/record/run_record.h"
#include "app/sessions/copy_record.h"
#include "app/sessions/run_mode.h"
#include "app/unit1.h"
#include "rtl/ansi_text.h"
#include "rtl/exception.h"
#include "rtl/exit_code.h"
#include "rtl/window_station.h"
#include "sys/crash_guard.h"
#include "ui/application.h"

namespace app {

namespace {

std::string ErrorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&error)) return rtl::Utf8FromAnsi(own->Message());
    return error.what();
}

// A run that did not get through its list ends as one that could not close
// everything: whoever waits for it must not read success.
void RecordFailure(const std::string& what) {
    Record("the run failed: " + what);
    rtl::SetExitCode(0);
}

}  // namespace

int RunProgram(const std::vector<std::string>& arguments) {
    const RunMode mode = RunModeOf(arguments);
    // A copy's record goes to the closer that started it, from its first line.
    CopyRecord copyRecord(mode);
    // First, so that whatever follows is in the record.
    RecordFileOfRun recordFile;
    copyRecord.RecordWhereItGoes();
    // A crash, or an error that nothing catches, still ends with exit code 0
    // and its line in the record.
    sys::EndOnCrash(0, [](const std::string& what) { Record("the run failed: " + what + "; exit code 0"); });
    try {
        // No one answers a box of a copy (it must end for the closer that
        // waits for it), nor one on the visible station of the services'
        // session, which no user sees; on any other station no one sees,
        // boxes are never shown anyway.
        const bool reachesUserSessions = ReachesUserSessions(mode);
        ui::Application->SetBoxWaiting(
            {kBoxAnswerBound, mode.IsCopy() || (reachesUserSessions && rtl::WindowStationVisible())});
        ui::Application->Initialize();
        ui::Application->CreateForm(Form1);
        Form1->SetReachesUserSessions(reachesUserSessions);
        ui::Application->Run();
    } catch (const std::exception& error) {
        RecordFailure(ErrorText(error));
    } catch (...) {
        RecordFailure("an error of no known kind");
    }
    // The caller reads 1 or 0, nothing else.
    if (rtl::ExitCode() != 1) rtl::SetExitCode(0);
    Record("exit code " + std::to_string(rtl::ExitCode()));
    return rtl::ExitCode();
}

}  // namespace app
