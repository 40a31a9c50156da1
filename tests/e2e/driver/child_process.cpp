#include "tests/e2e/driver/child_process.h"

#include <cstdio>
#include <cwchar>
#include <stdexcept>

#include "tests/e2e/support/command_line.h"
#include "tests/e2e/support/wide_text.h"

namespace e2e {

namespace {

bool SameName(const std::wstring& entry, const std::wstring& name) {
    return entry.size() > name.size() && entry[name.size()] == L'=' &&
           CompareStringOrdinal(entry.c_str(), static_cast<int>(name.size()), name.c_str(),
                                static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

// The suite's environment block with the changes made: a changed variable
// replaces the suite's of the same name (names are compared as the system
// does, ignoring case).
std::wstring EnvironmentBlock(const EnvironmentChanges& changes) {
    std::vector<std::wstring> entries;
    wchar_t* own = GetEnvironmentStringsW();
    for (const wchar_t* entry = own; entry && *entry; entry += wcslen(entry) + 1) entries.emplace_back(entry);
    if (own) FreeEnvironmentStringsW(own);
    for (const auto& [name, value] : changes) {
        std::erase_if(entries, [&](const std::wstring& entry) { return SameName(entry, name); });
        entries.push_back(name + L"=" + value);
    }
    std::wstring block;
    for (const std::wstring& entry : entries) block += entry + L'\0';
    return block + L'\0';
}

}  // namespace

ChildProcess::ChildProcess(const std::wstring& program, const std::vector<std::wstring>& arguments,
                           const std::wstring& working_folder, bool suspended, HANDLE output, HANDLE error,
                           const EnvironmentChanges& environment) {
    std::wstring command_line = QuoteArgument(program);
    for (const std::wstring& argument : arguments) command_line += L' ' + QuoteArgument(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const bool redirected = output || error;
    if (redirected) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = error;
    }
    std::wstring block = environment.empty() ? std::wstring() : EnvironmentBlock(environment);
    const DWORD flags = (suspended ? CREATE_SUSPENDED : 0) | (environment.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT);
    // Rarely (twice in the suite's runs so far; not once in 400 starts in a
    // row made to find it) Wine's new process ends while it is still being
    // set up, before it runs any of the program's code, and the start fails
    // with ERROR_INTERNAL_ERROR. Nothing of the case has happened then: the
    // start is tried again, a few times, before the case fails.
    constexpr int kStartAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, redirected ? TRUE : FALSE, flags,
                           environment.empty() ? nullptr : block.data(), working_folder.c_str(), &startup, &info_))
            return;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == kStartAttempts)
            throw std::runtime_error("cannot start " + Utf8FromWide(program) + " (error " + std::to_string(error) +
                                     (attempt > 1 ? ", after " + std::to_string(attempt) + " attempts)" : ")"));
        std::fprintf(stderr, "e2e: the start of %s failed during its set-up (error %lu): tried again\n",
                     Utf8FromWide(program).c_str(), error);
        Sleep(250);
    }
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
