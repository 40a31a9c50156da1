// Not the program under test: a stand-in that does what the suite watches
// for (close requests, message boxes, an exit code), so that the harness can
// be checked on its own.
//
//   e2e_stand_in --box TEXT --title TITLE --icon error|none --exit CODE
//       shows one message box and exits with CODE once it is answered
//   e2e_stand_in --close NAME --by class|title --requests N --pause MS [--timeout MS]
//       sends up to N WM_CLOSE requests to the window found by NAME, pausing
//       after each; exits with the number of requests that timed out
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "tests/e2e/support/command_line.h"

namespace {

int ShowBox(const e2e::CommandLineOptions& options) {
    const UINT icon = options.Required(L"icon") == L"error" ? MB_ICONERROR : 0;
    MessageBoxW(nullptr, options.Required(L"box").c_str(), options.Required(L"title").c_str(), MB_OK | icon);
    return std::stoi(options.Required(L"exit"));
}

int SendCloseRequests(const e2e::CommandLineOptions& options) {
    const std::wstring& name = options.Required(L"close");
    const bool by_title = options.Required(L"by") == L"title";
    const int requests = std::stoi(options.Required(L"requests"));
    const DWORD pause = std::stoul(options.Required(L"pause"));
    const UINT timeout = std::stoul(options.Optional(L"timeout", L"60000"));
    int timed_out = 0;
    for (int i = 0; i < requests; ++i) {
        HWND window = by_title ? FindWindowW(nullptr, name.c_str()) : FindWindowW(name.c_str(), nullptr);
        if (!window) break;
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_NORMAL, timeout, &result)) ++timed_out;
        Sleep(pause);
    }
    return timed_out;
}

}  // namespace

int main() {
    try {
        const auto options = e2e::CommandLineOptions::OfThisProcess();
        return options.Has(L"box") ? ShowBox(options) : SendCloseRequests(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "e2e_stand_in: %s\n", error.what());
        return 200;
    }
}
