// Closing one listed application.
#include "app/application_window.h"
#include "app/close_policy.h"
#include "app/probe_name.h"
#include "app/run_record.h"
#include "app/unit1.h"
#include "rtl/ansi_text.h"
#include "rtl/exit_code.h"
#include "sys/close_request.h"
#include "sys/mutex_probe.h"
#include "sys/pause.h"
#include "ui/dialogs.h"

namespace app {

namespace {

std::string FoundWindowText(const ApplicationWindow& window) {
    if (!window) return "window: none found";
    return "window " + WindowText(sys::WindowFactsOf(window.handle)) + ", found by " + FoundByName(window.foundBy);
}

std::string RequestOutcomeText(sys::CloseRequestOutcome outcome) {
    switch (outcome) {
        case sys::CloseRequestOutcome::Handled: return "handled";
        case sys::CloseRequestOutcome::TargetHung: return "the program stopped answering: no longer waited for";
        case sys::CloseRequestOutcome::NotDelivered:
            return "not delivered: access denied, the program runs with higher rights (system code 5)";
    }
    return "handled";
}

}  // namespace

void TForm1::CloseApplication(const std::string& applicationName, const std::string& className,
                              const std::string& mutexName) {
    // The walk pumps no messages, so the new text is painted here or not at all.
    Panel1.SetCaption(ui::DisplayText::Format("%sを終了しています。", {ui::AnsiText(applicationName)}));
    Panel1.Repaint();

    if (ProbeSessionMutex(ProbeNameFor(mutexName), applicationName, className)) return;

    for (int attempt = 1; attempt <= kMaxCloseRequests; ++attempt) {
        const ApplicationWindow window = FindApplicationWindow(className);
        if (attempt == 1) {
            RecordRow(FoundWindowText(window));
        } else {
            RecordRow(std::string("after the pause: ") +
                      (window ? "still there (" + HandleText(window.handle) + ")" : "gone"));
        }
        if (!window) {
            RecordRow(attempt == 1 ? "not running: counts as closed" : "closed");
            return;
        }
        // A target that stops answering is given up by SendCloseRequest once
        // the system reports it hung; its window is then still found below.
        const sys::CloseRequestOutcome outcome = sys::SendCloseRequest(window.handle);
        RecordRow("close request " + std::to_string(attempt) + " to " + HandleText(window.handle) + ": " +
                  RequestOutcomeText(outcome));
        sys::Pause(kPauseAfterCloseRequest);
    }
    if (const sys::WindowHandle still = LastLook(className)) {
        RecordRow("after the pause, by class only: still there (" + HandleText(still) + "): still open");
        ReportFailure(ui::AnsiText(applicationName) + ui::Utf8Text("は終了できませんでした。"));
    } else {
        RecordRow(
            "after the pause, by class only: none: counts as closed (a window found by its title is never "
            "reported)");
    }
}

bool TForm1::ProbeSessionMutex(const std::string& probeName, const std::string& applicationName,
                               const std::string& className) {
    // The probe neither owns nor waits on the mutex, and closes its handle at
    // once: it leaves nothing behind that a later probe could see.
    const sys::MutexProbeResult probe = sys::ProbeMutex(probeName);
    RecordRow("probe " + rtl::Utf8FromAnsi(probeName) + ": " + ProbeFindingText(probe));
    if (!MutexExists(probe.answer)) return false;
    // The application runs somewhere on the machine; with a window here, it
    // runs on this desktop and is closed as usual.
    if (FindApplicationWindow(className)) return false;
    RecordRow("window: none found: held by another user");
    ReportFailure(ui::AnsiText(applicationName) +
                  ui::Utf8Text("は別のユーザーが使用しているため終了できませんでした。"));
    return true;
}

void TForm1::ReportFailure(const ui::DisplayText& text) {
    // Where no one can see the box, it is passed over as if answered: the
    // exit code tells the caller all the same.
    RecordBox("error", ui::ShowErrorDialog(text), text);
    rtl::SetExitCode(0);
}

}  // namespace app
