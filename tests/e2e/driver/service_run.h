#pragma once
// The program run as a deployment agent runs an installation: the child of
// a real service of the system's service manager (tests/e2e/service), on
// the service's window station, which no one sees.
#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

struct ServiceRunResult {
    bool started = false;  // the service started the program
    bool ended_in_time = false;
    DWORD exit_code = 0;
    double started_at = 0;  // when the service was started (shared clock)
    double ended_at = 0;    // when the program's end was logged, or the limit
    std::string station;    // the service's window station: "visible" or "hidden"
    std::string failure;    // what the service logged when it could not start the program
};

// Installs a service of a name of its own that starts the program, with
// TMP and TEMP set to temp_folder, starts it, waits for the program's end
// (at most limit_ms; then the program is ended), and removes the service.
// Problems of the harness raise std::runtime_error.
ServiceRunResult RunUnderService(const std::wstring& program, const std::wstring& temp_folder, const std::wstring& log,
                                 DWORD limit_ms);

}  // namespace e2e
