// Waiting for the programs of a row once its window has gone.
#include "app/row_programs.h"

#include <algorithm>

#include "app/close_policy.h"
#include "sys/window_survey.h"

namespace app {

namespace {

// Remembers the programs behind a row's windows, then finds out what became of each. Keep needs
// the window to exist still, because the process id and image name are read through its handle.
// AwaitEnd goes through the kept programs in order, judges each with FateOf and records a line for
// it. They share one deadline, so time spent waiting for one program leaves less for the next.
std::string ProgramText(const sys::WatchedProcess& process, const std::string& imageName) {
    std::string text = "process " + std::to_string(process.Id());
    if (!imageName.empty()) text += " (" + imageName + ")";
    return text;
}

std::string OtherWindowsText(int count) {
    return "goes on with " + std::to_string(count) + (count == 1 ? " other window" : " other windows");
}

}  // namespace

void RowPrograms::Keep(const ApplicationWindow& window) {
    if (!window || !WaitsForProgramOf(window.foundBy)) return;
    const std::uint32_t processId = sys::ProcessIdOfWindow(window.handle);
    if (processId == 0) return;  // the window went meanwhile: the next look finds it gone
    const bool known =
        std::any_of(kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.process.Id() == processId; });
    if (known) return;
    // Opened before the request: a program that ends at once is still the
    // one waited for.
    sys::WatchedProcess process = sys::WatchedProcess::Open(processId);
    kept_.push_back(Kept{std::move(process), sys::WindowFactsOf(window.handle).imageName});
}

std::vector<ProgramFate> RowPrograms::AwaitEnd(std::int64_t wentAt, std::int64_t deadline,
                                               const std::function<void(const std::string&)>& record) const {
    std::vector<ProgramFate> fates;
    for (const Kept& kept : kept_) {
        const sys::WatchedProcess& process = kept.process;
        // A wait of 0 only polls, which separates a program that has already ended from one that
        // needs the longer wait below.
        const bool endedWithWindow = process.WaitForEnd(0);
        int windows = endedWithWindow ? 0 : sys::CountVisibleWindowsOfProcess(process.Id());
        ProgramFate fate = FateOf(endedWithWindow, process.Watched(), windows);
        // FateOf gives StillRunning only for a watched process, which is why true can stand for
        // watched in the second call.
        if (fate == ProgramFate::StillRunning) {
            const std::int64_t now = sys::MonotonicMilliseconds();
            // Past the deadline the difference would be negative and become a huge unsigned wait,
            // so 0 is passed instead. With now 9000 and deadline 10000 the wait is 1000 ms.
            const bool ended = process.WaitForEnd(now < deadline ? static_cast<unsigned>(deadline - now) : 0);
            // Counted afresh because a window may have appeared during the wait, which turns
            // StillRunning into Hosted.
            if (!ended) windows = sys::CountVisibleWindowsOfProcess(process.Id());
            fate = FateOf(ended, true, windows);
        }
        std::string how;
        switch (fate) {
            case ProgramFate::Ended:
                how = endedWithWindow
                          ? "ended with its window"
                          : "ended " + SecondsText(sys::MonotonicMilliseconds() - wentAt) + " after its window went";
                break;
            case ProgramFate::Hosted: how = OtherWindowsText(windows); break;
            case ProgramFate::StillRunning: how = "still running after " + SecondsText(kWaitForProgramEnd); break;
            case ProgramFate::NotWatched:
                how = "could not be watched (system code " + std::to_string(process.SystemCode()) + ")";
                break;
        }
        record(ProgramText(process, kept.imageName) + ": " + how);
        fates.push_back(fate);
    }
    return fates;
}

}  // namespace app
