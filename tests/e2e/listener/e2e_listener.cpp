// Listens to what a program writes to the system's debug output, as a
// debugger does, and logs it line by line.
//
//   e2e_listener --log FILE --program PATH [--station hidden]
//
// It starts PATH (no arguments, in the current folder) as its debugger
// (DEBUG_ONLY_THIS_PROCESS), lets every event but the debug output pass on
// unchanged, and ends with the program's exit code once the program has
// ended. With --station hidden the program runs on a desktop of a window
// station of its own, which no person sees: as under a service.
//
// Log records (UTF-8, times of the shared clock):
//   started   TIME PID      the program runs (the watcher may follow PID)
//   line      TIME TEXT     one string of the debug output, line end removed
//   ended     TIME CODE     the program's exit code
#include <windows.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/e2e/support/command_line.h"
#include "tests/e2e/support/event_log.h"
#include "tests/e2e/support/monotonic_clock.h"
#include "tests/e2e/support/wide_text.h"

namespace {

std::string Now() { return std::to_string(e2e::MonotonicMilliseconds()); }

// The string of an OUTPUT_DEBUG_STRING_EVENT, in UTF-8. The system hands it
// over in UTF-16 or in the ANSI code page (Wine converts a program's UTF-16
// text to the latter).
std::string DebugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info) {
    const size_t units = info.nDebugStringLength;
    std::wstring wide;
    if (info.fUnicode) {
        wide.resize(units);
        ReadProcessMemory(process, info.lpDebugStringData, wide.data(), units * sizeof(wchar_t), nullptr);
    } else {
        std::string ansi(units, '\0');
        ReadProcessMemory(process, info.lpDebugStringData, ansi.data(), units, nullptr);
        const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
        wide.resize(static_cast<size_t>(length));
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), length);
    }
    while (!wide.empty() && (wide.back() == L'\0' || wide.back() == L'\n' || wide.back() == L'\r')) wide.pop_back();
    return e2e::Utf8FromWide(wide);
}

// A window station and a desktop in it, made for the program alone.
struct HiddenDesktop {
    HWINSTA station = nullptr;
    HDESK desktop = nullptr;
    std::wstring name;  // "station\desktop", for STARTUPINFO.lpDesktop

    HiddenDesktop() {
        const std::wstring station_name = L"appcloser-e2e-" + std::to_wstring(GetCurrentProcessId());
        station = CreateWindowStationW(station_name.c_str(), 0, WINSTA_ALL_ACCESS, nullptr);
        if (!station) throw std::runtime_error("cannot make a window station");
        // A desktop is made on the calling process's window station.
        HWINSTA own = GetProcessWindowStation();
        SetProcessWindowStation(station);
        desktop = CreateDesktopW(L"hidden", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        SetProcessWindowStation(own);
        if (!desktop) throw std::runtime_error("cannot make a desktop");
        name = station_name + L"\\hidden";
    }
    ~HiddenDesktop() {
        CloseDesktop(desktop);
        CloseWindowStation(station);
    }
};

int Run() {
    const auto options = e2e::CommandLineOptions::OfThisProcess();
    const std::wstring log = options.Required(L"log");
    std::wstring program = options.Required(L"program");
    const bool hidden = options.Optional(L"station", L"visible") == L"hidden";

    std::optional<HiddenDesktop> desktop;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (hidden) {
        desktop.emplace();
        startup.lpDesktop = desktop->name.data();
    }
    std::wstring command_line = e2e::QuoteArgument(program);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                        nullptr, &startup, &info)) {
        throw std::runtime_error("cannot start " + e2e::Utf8FromWide(program));
    }
    e2e::AppendLogRecord(log, {"started", Now(), std::to_string(info.dwProcessId)});

    DWORD exit_code = 0;
    for (bool running = true; running;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, INFINITE)) throw std::runtime_error("the debug loop failed");
        DWORD continuation = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
            case OUTPUT_DEBUG_STRING_EVENT:
                e2e::AppendLogRecord(log, {"line", Now(), DebugString(info.hProcess, event.u.DebugString)});
                break;
            case CREATE_PROCESS_DEBUG_EVENT: CloseHandle(event.u.CreateProcessInfo.hFile); break;
            case LOAD_DLL_DEBUG_EVENT: CloseHandle(event.u.LoadDll.hFile); break;
            case EXCEPTION_DEBUG_EVENT:
                // The program's own exceptions are its own to handle; only
                // the breakpoint the system stops a debugged process at
                // is the debugger's.
                if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
                    continuation = DBG_EXCEPTION_NOT_HANDLED;
                }
                break;
            case EXIT_PROCESS_DEBUG_EVENT:
                exit_code = event.u.ExitProcess.dwExitCode;
                running = false;
                break;
            default: break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continuation);
    }
    e2e::AppendLogRecord(log, {"ended", Now(), std::to_string(exit_code)});
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return static_cast<int>(exit_code);
}

}  // namespace

int main() {
    try {
        return Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "e2e_listener: %s\n", error.what());
        return 255;
    }
}
