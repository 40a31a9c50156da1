// The portable backend: every system call answers from the fake system of
// testing/fake_system.h.
#include <algorithm>
#include <map>

#include "rtl/testing/system_doubles.h"
#include "sys/close_request.h"
#include "sys/console.h"
#include "sys/debug_output.h"
#include "sys/mutex_probe.h"
#include "sys/pause.h"
#include "sys/testing/fake_system.h"
#include "sys/window_lookup.h"
#include "sys/window_survey.h"

namespace sys {

namespace {

// The system's last-error codes of a create that found the mutex there.
constexpr std::uint32_t kErrorAccessDenied = 5;     // ERROR_ACCESS_DENIED: another user's
constexpr std::uint32_t kErrorAlreadyExists = 183;  // ERROR_ALREADY_EXISTS

struct OpenFakeWindow {
    testing::FakeWindow window;
    WindowHandle handle;
    int requests = 0;
};

struct FakeSystem {
    std::vector<OpenFakeWindow> desktop;  // in lookup order
    std::uintptr_t lastHandle = 0;
    std::map<std::string, std::uint32_t> mutexErrors;  // name -> last-error code of a create
    std::int64_t now = 0;
    std::vector<testing::LookupRecord> lookups;
    std::vector<testing::CloseRequestRecord> closeRequests;
    std::vector<testing::ProbeRecord> probes;
    std::vector<testing::PauseRecord> pauses;
    std::string standardOutput;
    std::string standardError;
    std::vector<std::string> debugLines;
};

FakeSystem& System() {
    static FakeSystem system;
    return system;
}

bool SameName(const std::string& left, const std::string& right) {
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [&](char l, char r) { return upper(l) == upper(r); });
}

WindowHandle Find(testing::LookupKind kind, const std::string& name) {
    WindowHandle found;
    // No window has the empty class name.
    if (kind == testing::LookupKind::ByTitle || !name.empty()) {
        for (const OpenFakeWindow& open : System().desktop) {
            const std::string& own = kind == testing::LookupKind::ByClass ? open.window.className : open.window.title;
            if (SameName(own, name)) {
                found = open.handle;
                break;
            }
        }
    }
    System().lookups.push_back(testing::LookupRecord{kind, name, found, System().now});
    return found;
}

std::vector<OpenFakeWindow>::iterator Open(WindowHandle window) {
    auto& desktop = System().desktop;
    return std::find_if(desktop.begin(), desktop.end(),
                        [&](const OpenFakeWindow& open) { return open.handle == window; });
}

}  // namespace

WindowHandle FindWindowByClass(const std::string& className) { return Find(testing::LookupKind::ByClass, className); }
WindowHandle FindWindowByTitle(const std::string& title) { return Find(testing::LookupKind::ByTitle, title); }

CloseRequestOutcome SendCloseRequest(WindowHandle window) {
    using testing::CloseBehaviour;
    FakeSystem& system = System();
    const std::int64_t sentAt = system.now;
    CloseRequestOutcome outcome = CloseRequestOutcome::Handled;
    if (auto open = Open(window); open != system.desktop.end()) {
        ++open->requests;
        switch (open->window.behaviour) {
            case CloseBehaviour::ClosesAtFirstRequest: system.desktop.erase(open); break;
            case CloseBehaviour::ClosesAfterRequests:
                if (open->requests >= open->window.requestsToClose) system.desktop.erase(open);
                break;
            case CloseBehaviour::NeverCloses: break;
            case CloseBehaviour::StopsAnswering:
                outcome = CloseRequestOutcome::TargetHung;
                system.now += testing::kHungTargetWait;
                break;
            case CloseBehaviour::RunsWithHigherRights: outcome = CloseRequestOutcome::NotDelivered; break;
        }
    }
    system.closeRequests.push_back(testing::CloseRequestRecord{window, outcome, sentAt});
    return outcome;
}

void Pause(unsigned milliseconds) {
    System().pauses.push_back(testing::PauseRecord{milliseconds, System().now});
    System().now += milliseconds;
}

MutexProbeResult ProbeMutex(const std::string& name) {
    const auto known = System().mutexErrors.find(name);
    const std::uint32_t lastError = known == System().mutexErrors.end() ? 0 : known->second;
    MutexProbeAnswer answer = MutexProbeAnswer::Absent;
    if (lastError == kErrorAlreadyExists) {
        answer = MutexProbeAnswer::Exists;
    } else if (lastError == kErrorAccessDenied) {
        answer = MutexProbeAnswer::Refused;
    } else if (lastError != 0) {
        answer = MutexProbeAnswer::Failed;
    }
    System().probes.push_back(testing::ProbeRecord{name, answer, System().now});
    return MutexProbeResult{answer, lastError};
}

WindowFacts WindowFactsOf(WindowHandle window) {
    const auto open = Open(window);
    if (open == System().desktop.end()) return WindowFacts{window, {}, {}, 0, {}, false};
    return WindowFacts{open->handle,           open->window.className, open->window.title,
                       open->window.processId, open->window.imageName, open->window.visible};
}

std::vector<WindowFacts> TopLevelWindows() {
    std::vector<WindowFacts> windows;
    for (const OpenFakeWindow& open : System().desktop) windows.push_back(WindowFactsOf(open.handle));
    return windows;
}

int CountWindowsOfClass(const std::string& className) {
    if (className.empty()) return 0;
    return static_cast<int>(
        std::count_if(System().desktop.begin(), System().desktop.end(),
                      [&](const OpenFakeWindow& open) { return SameName(open.window.className, className); }));
}

void WriteStandardOutput(std::string_view utf8) { System().standardOutput.append(utf8); }
void WriteStandardError(std::string_view utf8) { System().standardError.append(utf8); }

void WriteDebugLine(std::string_view utf8) { System().debugLines.emplace_back(utf8); }

namespace testing {

WindowHandle OpenWindow(const FakeWindow& window) {
    const WindowHandle handle(window.handle != 0 ? window.handle : ++System().lastHandle);
    System().desktop.push_back(OpenFakeWindow{window, handle});
    return handle;
}

bool IsWindowOpen(WindowHandle window) { return Open(window) != System().desktop.end(); }

void CloseWindow(WindowHandle window) {
    if (auto open = Open(window); open != System().desktop.end()) System().desktop.erase(open);
}

void AddExistingMutex(const std::string& name) { System().mutexErrors[name] = kErrorAlreadyExists; }
void AddRefusedMutex(const std::string& name) { System().mutexErrors[name] = kErrorAccessDenied; }
void AddFailingMutex(const std::string& name, std::uint32_t lastError) { System().mutexErrors[name] = lastError; }

std::int64_t Now() { return System().now; }

const std::vector<LookupRecord>& Lookups() { return System().lookups; }
const std::vector<CloseRequestRecord>& CloseRequests() { return System().closeRequests; }
const std::vector<ProbeRecord>& Probes() { return System().probes; }
const std::vector<PauseRecord>& Pauses() { return System().pauses; }
const std::string& StandardOutput() { return System().standardOutput; }
const std::string& StandardError() { return System().standardError; }
const std::vector<std::string>& DebugLines() { return System().debugLines; }

void Reset() {
    System() = FakeSystem{};
    rtl::testing::ResetSystemDoubles();
}

}  // namespace testing

}  // namespace sys
