// Installing, starting and removing the suite's service through the
// service manager's calls, as sc.exe makes them.
#include "tests/e2e/driver/service_run.h"

#include <atomic>
#include <stdexcept>
#include <vector>

#include "tests/e2e/driver/child_process.h"
#include "tests/e2e/support/command_line.h"
#include "tests/e2e/support/event_log.h"
#include "tests/e2e/support/monotonic_clock.h"
#include "tests/e2e/support/wide_text.h"

namespace e2e {

namespace {

class ServiceHandle {
public:
    explicit ServiceHandle(SC_HANDLE handle) : handle_(handle) {}
    ~ServiceHandle() {
        if (handle_) CloseServiceHandle(handle_);
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    SC_HANDLE Get() const { return handle_; }

private:
    SC_HANDLE handle_;
};

std::runtime_error Failure(const std::string& what) {
    return std::runtime_error(what + " (error " + std::to_string(GetLastError()) + ")");
}

std::optional<LogRecord> Logged(const std::wstring& log, const std::string& kind) {
    for (const LogRecord& record : ReadLogRecords(log)) {
        if (!record.empty() && record[0] == kind) return record;
    }
    return std::nullopt;
}

// Stops waiting for the service to stop after this long: it stops as soon
// as its child has ended.
constexpr DWORD kStopWait = 15000;

void AwaitStopped(SC_HANDLE service) {
    const double give_up = MonotonicMilliseconds() + kStopWait;
    SERVICE_STATUS status{};
    while (MonotonicMilliseconds() < give_up) {
        if (!QueryServiceStatus(service, &status) || status.dwCurrentState == SERVICE_STOPPED) return;
        Sleep(100);
    }
}

}  // namespace

ServiceRunResult RunUnderService(const std::wstring& program, const std::wstring& temp_folder, const std::wstring& log,
                                 DWORD limit_ms) {
    static std::atomic<int> services{0};
    const std::wstring name =
        L"appcloser-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++services);
    const std::wstring command = QuoteArgument(ProgramBesideThisOne(L"e2e_service.exe")) + L" --log " +
                                 QuoteArgument(log) + L" --program " + QuoteArgument(program) + L" --temp " +
                                 QuoteArgument(temp_folder);

    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE | SC_MANAGER_CONNECT));
    if (!manager.Get()) throw Failure("cannot open the service manager");
    const ServiceHandle service(CreateServiceW(manager.Get(), name.c_str(), name.c_str(), SERVICE_ALL_ACCESS,
                                               SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                               command.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    if (!service.Get()) throw Failure("cannot install the service");
    // Removed however the run goes: marked now, gone once the last handle
    // to it is closed.
    struct Removal {
        SC_HANDLE service;
        ~Removal() {
            AwaitStopped(service);
            DeleteService(service);
        }
    } removal{service.Get()};

    ServiceRunResult result;
    result.started_at = MonotonicMilliseconds();
    if (!StartServiceW(service.Get(), 0, nullptr)) throw Failure("cannot start the service");
    const double give_up = result.started_at + limit_ms;
    while (MonotonicMilliseconds() < give_up) {
        if (const auto ended = Logged(log, "ended"); ended && ended->size() == 3) {
            result.ended_in_time = true;
            result.exit_code = static_cast<DWORD>(std::stoul((*ended)[2]));
            result.ended_at = std::stod((*ended)[1]);
            break;
        }
        if (const auto failed = Logged(log, "failed"); failed && failed->size() == 3) {
            result.failure = (*failed)[2];
            break;
        }
        Sleep(50);
    }
    if (!result.ended_in_time) result.ended_at = MonotonicMilliseconds();
    const std::optional<LogRecord> started = Logged(log, "started");
    result.started = started.has_value();
    if (const auto station = Logged(log, "station"); station && station->size() == 3) result.station = (*station)[2];
    // A program still running at the limit is ended, so that the service
    // stops and the case's folder can go.
    if (!result.ended_in_time && started && started->size() == 3) {
        if (HANDLE child = OpenProcess(PROCESS_TERMINATE, FALSE, std::stoul((*started)[2]))) {
            TerminateProcess(child, 99);
            CloseHandle(child);
        }
    }
    return result;
}

}  // namespace e2e
