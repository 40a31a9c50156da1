// Closing one listed application: its window first, then its program.
#include <algorithm>

#include "app/application_window.h"
#include "app/close_policy.h"
#include "app/probe_name.h"
#include "app/record/run_record.h"
#include "app/unit1.h"
#include "rtl/ansi_text.h"
#include "rtl/exit_code.h"
#include "sys/close_request.h"
#include "sys/mutex_probe.h"
#include "sys/pause.h"
#include "sys/process_watch.h"
#include "ui/dialogs.h"

namespace app {

namespace {

std::string FoundWindowText(const ApplicationWindow& window) {
    if (!window) return "window: none found";
    return "window " + WindowText(sys::WindowFactsOf(window.handle)) + ", found by " + FoundByName(window.foundBy);
}

// Why a request is still pending: the program answers the system all the
// while, so it is not hung.
std::string PendingText(bool asksItsUser) {
    return asksItsUser ? "the program asks its user a question" : "the program still answers the system";
}

std::string RequestOutcomeText(sys::CloseRequestOutcome outcome) {
    switch (outcome) {
        case sys::CloseRequestOutcome::Handled: return "handled";
        case sys::CloseRequestOutcome::TargetHung: return "the program stopped answering: no longer waited for";
        case sys::CloseRequestOutcome::NotDelivered:
            return "not delivered: access denied, the program runs with higher rights (system code 5)";
        case sys::CloseRequestOutcome::AsksItsUser:
        case sys::CloseRequestOutcome::Unanswered:
            return PendingText(outcome == sys::CloseRequestOutcome::AsksItsUser) + ": no answer within " +
                   SecondsText(kWaitForAnswer);
    }
    return "handled";
}

bool GivenUpUnanswered(sys::CloseRequestOutcome outcome) {
    return outcome == sys::CloseRequestOutcome::AsksItsUser || outcome == sys::CloseRequestOutcome::Unanswered;
}

// The probe again, once the programs waited for have ended, and again while
// the mutex is still there and the deadline has not come: a helper process
// of the application may hold it a moment longer.
sys::MutexProbeResult LookAtMutexAgain(const std::string& probeName, std::int64_t deadline) {
    for (;;) {
        const sys::MutexProbeResult probe = sys::ProbeMutex(probeName);
        const std::int64_t now = sys::MonotonicMilliseconds();
        if (!MutexExists(probe.answer) || now >= deadline) return probe;
        sys::Pause(static_cast<unsigned>(std::min<std::int64_t>(kMutexLookInterval, deadline - now)));
    }
}

}  // namespace

void TForm1::CloseApplication(const std::string& applicationName, const std::string& className,
                              const std::string& mutexName) {
    // The walk pumps no messages, so the new text is painted here or not at all.
    Panel1.SetCaption(ui::DisplayText::Format("%sを終了しています。", {ui::AnsiText(applicationName)}));
    Panel1.Repaint();

    const std::string probeName = ProbeNameFor(mutexName);
    sys::MutexProbeAnswer probe{};
    if (ProbeSessionMutex(probeName, applicationName, className, probe)) return;

    RowPrograms programs;
    std::int64_t lastRequestAt = 0;  // when the last request returned: the window went after it
    for (int attempt = 1; attempt <= kMaxCloseRequests; ++attempt) {
        const ApplicationWindow window = FindApplicationWindow(className);
        if (attempt == 1) {
            RecordRow(FoundWindowText(window));
        } else {
            RecordRow(std::string("after the pause: ") +
                      (window ? "still there (" + HandleText(window.handle) + ")" : "gone"));
        }
        if (!window && attempt == 1) {
            RecordRow("not running: counts as closed");
            return;
        }
        if (!window) {
            AwaitProgramsOfRow(applicationName, probeName, probe, programs, lastRequestAt);
            return;
        }
        programs.Keep(window);
        // A target that stops answering is given up by SendCloseRequest once
        // the system reports it hung; its window is then still found below.
        // One that keeps answering the system (it asks its user) is waited
        // for up to kWaitForAnswer, the record saying meanwhile why.
        const std::string request = "close request " + std::to_string(attempt) + " to " + HandleText(window.handle);
        sys::CloseRequestWait wait;
        wait.answerBound = kWaitForAnswer;
        wait.noteInterval = kPendingNoteInterval;
        wait.onPending = [&](std::int64_t waited, bool asksItsUser) {
            RecordRow(request + ": no answer after " + SecondsText(waited) + ": " + PendingText(asksItsUser));
        };
        const sys::CloseRequestOutcome outcome = sys::SendCloseRequest(window.handle, wait);
        lastRequestAt = sys::MonotonicMilliseconds();
        RecordRow(request + ": " + RequestOutcomeText(outcome));
        if (GivenUpUnanswered(outcome)) {
            // Another request would only queue behind the one that waits;
            // the program keeps its question and its document.
            RecordRow("no further request to " + HandleText(window.handle) + ": still open");
            Report(RowDecision::Unanswered, applicationName);
            return;
        }
        sys::Pause(kPauseAfterCloseRequest);
    }
    if (const sys::WindowHandle still = LastLook(className)) {
        RecordRow("after the pause, by class only: still there (" + HandleText(still) + "): still open");
        Report(RowDecision::StillOpen, applicationName);
        return;
    }
    RecordRow("after the pause, by class only: none: gone (a window found by its title is never reported)");
    AwaitProgramsOfRow(applicationName, probeName, probe, programs, lastRequestAt);
}

bool TForm1::ProbeSessionMutex(const std::string& probeName, const std::string& applicationName,
                               const std::string& className, sys::MutexProbeAnswer& answer) {
    // The probe neither owns nor waits on the mutex, and closes its handle at
    // once: it leaves nothing behind that a later probe could see.
    const sys::MutexProbeResult probe = sys::ProbeMutex(probeName);
    answer = probe.answer;
    RecordRow("probe " + rtl::Utf8FromAnsi(probeName) + ": " + ProbeFindingText(probe));
    // Without the mutex the window alone decides, in the close loop.
    if (!MutexExists(probe.answer)) return false;
    // The application runs somewhere on the machine; with a window here, it
    // runs on this desktop and is closed as usual.
    if (DecideAtStart(probe.answer, static_cast<bool>(FindApplicationWindow(className))) == RowDecision::Close) {
        return false;
    }
    RecordRow("window: none found: held by another user");
    Report(RowDecision::HeldElsewhere, applicationName);
    return true;
}

void TForm1::AwaitProgramsOfRow(const std::string& applicationName, const std::string& probeName,
                                sys::MutexProbeAnswer firstProbe, const RowPrograms& programs, std::int64_t wentAt) {
    // The bound runs from the look that found the window gone; a program that
    // ended with its window is not waited for at all.
    const std::int64_t deadline = sys::MonotonicMilliseconds() + kWaitForProgramEnd;
    const std::vector<ProgramFate> fates =
        programs.AwaitEnd(wentAt, deadline, [this](const std::string& line) { RecordRow(line); });
    RowDecision decision = DecideAfterWindowWent(fates);
    if (LooksAtMutexAgain(firstProbe, fates)) {
        const sys::MutexProbeResult again = LookAtMutexAgain(probeName, deadline);
        decision = DecideAfterMutexLook(again.answer);
        RecordRow("probe " + rtl::Utf8FromAnsi(probeName) + " again: " + ProbeFindingText(again) +
                  (decision == RowDecision::HeldElsewhere ? ": held by another user" : ""));
    }
    switch (decision) {
        case RowDecision::Closed: RecordRow("closed"); break;
        case RowDecision::Hosted: RecordRow("closed: its program goes on with other windows"); break;
        case RowDecision::StillRunning: RecordRow("still open: its program still runs"); break;
        case RowDecision::HeldElsewhere:  // the second look said so
        case RowDecision::Close:
        case RowDecision::NotRunning:
        case RowDecision::StillOpen:
        case RowDecision::Unanswered: break;
    }
    Report(decision, applicationName);
}

void TForm1::Report(RowDecision decision, const std::string& applicationName) {
    ui::DisplayText text;
    switch (FailureOf(decision)) {
        case Failure::None: return;
        case Failure::NotClosed: text = ui::AnsiText(applicationName) + ui::Utf8Text("は終了できませんでした。"); break;
        case Failure::HeldByAnotherUser:
            text =
                ui::AnsiText(applicationName) + ui::Utf8Text("は別のユーザーが使用しているため終了できませんでした。");
            break;
    }
    // Where no one can see the box, it is passed over as if answered: the
    // exit code tells the caller all the same.
    RecordBox("error", ui::ShowErrorDialog(text), text);
    rtl::SetExitCode(0);
}

}  // namespace app
