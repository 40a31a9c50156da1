// A deployment agent in miniature: a real service of the system's service
// manager that starts a program as its child, the way management agents
// start an installation from the system account, and logs its exit code.
//
//   e2e_service --log FILE --program PATH [--temp FOLDER]
//
// The driver installs it (CreateServiceW, an own-process service) and starts
// it. It reports SERVICE_RUNNING, starts PATH with no arguments, in PATH's
// folder, on the service's own window station (the child inherits it, as
// an installation does: lpDesktop NULL), with TMP and TEMP set to FOLDER so
// that cases running side by side keep their record files apart; waits for
// the child to end (at most kLongestChild, then ends it), logs, and stops.
//
// Log records (UTF-8, times of the shared clock):
//   station   TIME visible|hidden   the service's window station
//   started   TIME PID              the child runs
//   ended     TIME CODE             the child's exit code
//   failed    TIME WHY              the child could not be started or waited for
#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "tests/e2e/support/command_line.h"
#include "tests/e2e/support/event_log.h"
#include "tests/e2e/support/monotonic_clock.h"
#include "tests/e2e/support/wide_text.h"

namespace {

// Far beyond any deadline of the program under test: the service itself
// must end whatever the child does.
constexpr DWORD kLongestChild = 15 * 60 * 1000;

struct Options {
    std::wstring log;
    std::wstring program;
    std::wstring temp;
};
Options options;
SERVICE_STATUS_HANDLE status_handle = nullptr;

std::string Now() { return std::to_string(e2e::MonotonicMilliseconds()); }

void Log(const char* kind, const std::string& value) { e2e::AppendLogRecord(options.log, {kind, Now(), value}); }

void Report(DWORD state) {
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP : 0;
    SetServiceStatus(status_handle, &status);
}

bool StationVisible() {
    USEROBJECTFLAGS flags{};
    return GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags, nullptr) &&
           (flags.dwFlags & WSF_VISIBLE) != 0;
}

// This process's environment with TMP and TEMP set to the folder.
std::wstring ChildEnvironment() {
    if (!options.temp.empty()) {
        SetEnvironmentVariableW(L"TMP", options.temp.c_str());
        SetEnvironmentVariableW(L"TEMP", options.temp.c_str());
    }
    wchar_t* block = GetEnvironmentStringsW();
    const wchar_t* end = block;
    while (*end) end += wcslen(end) + 1;
    std::wstring environment(block, static_cast<size_t>(end - block) + 1);
    FreeEnvironmentStringsW(block);
    return environment;
}

void RunChild() {
    Log("station", StationVisible() ? "visible" : "hidden");
    std::wstring environment = ChildEnvironment();
    const std::wstring folder = options.program.substr(0, options.program.find_last_of(L'\\'));
    std::wstring command = e2e::QuoteArgument(options.program);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(options.program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        environment.data(), folder.c_str(), &startup, &process)) {
        Log("failed", "CreateProcessW: error " + std::to_string(GetLastError()));
        return;
    }
    CloseHandle(process.hThread);
    Log("started", std::to_string(process.dwProcessId));
    if (WaitForSingleObject(process.hProcess, kLongestChild) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, 10000);
        Log("failed", "the child ran too long and was ended");
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    Log("ended", std::to_string(code));
}

DWORD WINAPI Control(DWORD control, DWORD, void*, void*) {
    // The child is never cut short by a stop: the driver waits for it.
    return control == SERVICE_CONTROL_INTERROGATE ? NO_ERROR : ERROR_CALL_NOT_IMPLEMENTED;
}

void WINAPI ServiceMain(DWORD, wchar_t**) {
    status_handle = RegisterServiceCtrlHandlerExW(L"", Control, nullptr);
    if (!status_handle) return;
    Report(SERVICE_RUNNING);
    RunChild();
    Report(SERVICE_STOPPED);
}

}  // namespace

int main() {
    try {
        const e2e::CommandLineOptions line = e2e::CommandLineOptions::OfThisProcess();
        options.log = line.Required(L"log");
        options.program = line.Required(L"program");
        options.temp = line.Optional(L"temp", L"");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "e2e_service: %s\n", error.what());
        return 2;
    }
    wchar_t name[] = L"";
    const SERVICE_TABLE_ENTRYW services[] = {{name, ServiceMain}, {nullptr, nullptr}};
    // Run outside the service manager, it has nothing to do.
    return StartServiceCtrlDispatcherW(services) ? 0 : 3;
}
