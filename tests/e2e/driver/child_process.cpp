/*
 * Starts a program from a quoted command line and holds its process and thread handles until the
 * object goes. A suspended process has to be resumed before a wait can see it end, and the exit
 * code may be read only after that. The destructor ends a process still running, then closes both
 * handles.
 */
#include "tests/e2e/driver/child_process.h"

#include <stdexcept>

#include "tests/e2e/support/command_line.h"
#include "tests/e2e/support/wide_text.h"

namespace e2e {

ChildProcess::ChildProcess(const std::wstring& program, const std::vector<std::wstring>& arguments,
                           const std::wstring& working_folder, bool suspended, HANDLE output, HANDLE error) {
    std::wstring command_line = QuoteArgument(program);
    for (const std::wstring& argument : arguments) command_line += L' ' + QuoteArgument(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Handles are inherited only when output is redirected; otherwise the child gets none of this
    // process's handles.
    const bool redirected = output || error;
    if (redirected) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = error;
    }
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, redirected ? TRUE : FALSE,
                        suspended ? CREATE_SUSPENDED : 0, nullptr, working_folder.c_str(), &startup, &info_))
        throw std::runtime_error("cannot start " + Utf8FromWide(program) + " (error " + std::to_string(GetLastError()) +
                                 ")");
}

ChildProcess::~ChildProcess() {
    Terminate();
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

void ChildProcess::Resume() { ResumeThread(info_.hThread); }

bool ChildProcess::WaitForExit(DWORD milliseconds) {
    return WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

DWORD ChildProcess::ExitCode() const {
    DWORD code = 0;
    // STILL_ACTIVE is what Windows gives for a running process, so it is refused as an exit code.
    if (!GetExitCodeProcess(info_.hProcess, &code) || code == STILL_ACTIVE)
        throw std::logic_error("the process has not ended");
    return code;
}

void ChildProcess::Terminate() {
    // A process that has already ended keeps its own exit code; only a running one gets 99.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 99);
        // TerminateProcess returns before the process is gone, so its end is awaited, for 5 s at
        // most.
        WaitForSingleObject(info_.hProcess, 5000);
    }
}

std::wstring ProgramBesideThisOne(const std::wstring& file_name) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path.substr(0, path.find_last_of(L"\\/") + 1) + file_name;
}

}  // namespace e2e
