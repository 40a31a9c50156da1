// Closing one listed application.
#include "app/application_window.h"
#include "app/probe_name.h"
#include "app/unit1.h"
#include "rtl/exit_code.h"
#include "sys/close_request.h"
#include "sys/mutex_probe.h"
#include "sys/pause.h"
#include "ui/dialogs.h"

namespace app {

void TForm1::CloseApplication(const std::string& applicationName, const std::string& className,
                              const std::string& mutexName) {
    // The walk pumps no messages, so the new text is painted here or not at all.
    Panel1.SetCaption(ui::DisplayText::Format("%sを終了しています。", {ui::AnsiText(applicationName)}));
    Panel1.Repaint();

    if (ProbeSessionMutex(ProbeNameFor(mutexName), applicationName, className)) return;

    for (int attempt = 1; attempt <= kMaxCloseRequests; ++attempt) {
        const ApplicationWindow window = FindApplicationWindow(className);
        if (!window) return;
        // A target that stops answering is given up by SendCloseRequest once
        // the system reports it hung; its window is then still found below.
        sys::SendCloseRequest(window.handle);
        sys::Pause(kPauseAfterCloseRequest);
    }
    // The last look goes by class name only: a window found by its title may
    // belong to any program and is not reported.
    if (sys::FindWindowByClass(className)) {
        ReportFailure(ui::AnsiText(applicationName) + ui::Utf8Text("は終了できませんでした。"));
    }
}

bool TForm1::ProbeSessionMutex(const std::string& probeName, const std::string& applicationName,
                               const std::string& className) {
    // The probe neither owns nor waits on the mutex, and closes its handle at
    // once: it leaves nothing behind that a later probe could see.
    const sys::MutexProbeAnswer answer = sys::ProbeMutex(probeName).answer;
    if (!MutexExists(answer)) return false;
    // The application runs somewhere on the machine; with a window here, it
    // runs on this desktop and is closed as usual.
    if (FindApplicationWindow(className)) return false;
    ReportFailure(ui::AnsiText(applicationName) +
                  ui::Utf8Text("は別のユーザーが使用しているため終了できませんでした。"));
    return true;
}

void TForm1::ReportFailure(const ui::DisplayText& text) {
    ui::ShowErrorDialog(text);
    rtl::SetExitCode(0);
}

}  // namespace app
