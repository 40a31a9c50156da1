#pragma once
// A process that the suite starts and owns: it is ended when the object goes,
// so that no helper outlives its case.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace e2e {

// Variables (name, value) that a started process gets in place of, or
// besides, those of the suite's own environment.
using EnvironmentChanges = std::vector<std::pair<std::wstring, std::wstring>>;

class ChildProcess {
public:
    // Starts the program with the arguments, each quoted, in the folder given.
    // A suspended process runs only after Resume. Its standard output and
    // error go to the files given (inheritable handles), else nowhere. Its
    // environment is the suite's with the changes given.
    ChildProcess(const std::wstring& program, const std::vector<std::wstring>& arguments,
                 const std::wstring& working_folder, bool suspended = false, HANDLE output = nullptr,
                 HANDLE error = nullptr, const EnvironmentChanges& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD Id() const { return info_.dwProcessId; }
    void Resume();
    // True when the process has ended within the time.
    bool WaitForExit(DWORD milliseconds);
    bool HasEnded() { return WaitForExit(0); }
    // The exit code exactly as the process left it; only after it has ended.
    DWORD ExitCode() const;
    void Terminate();

private:
    PROCESS_INFORMATION info_{};
};

// The full path of a program that lies beside the running one.
std::wstring ProgramBesideThisOne(const std::wstring& file_name);

}  // namespace e2e
