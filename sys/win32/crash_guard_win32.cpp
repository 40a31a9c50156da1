// The program's last word on a crash: the system's top-level exception
// filter, and the C++ run-time's handler for an error that nothing caught.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "sys/crash_guard.h"

namespace sys {

namespace {

struct Guard {
    int exitCode = 0;
    void (*tell)(const std::string&) = nullptr;
    volatile LONG ending = 0;  // a second crash while telling ends at once
};
Guard guard;

[[noreturn]] void EndNow(const std::string& what) {
    if (InterlockedExchange(&guard.ending, 1) == 0 && guard.tell) guard.tell(what);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(guard.exitCode));
    std::_Exit(guard.exitCode);
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pointers) {
    char what[80];
    std::snprintf(what, sizeof what, "exception 0x%08lX at %p",
                  static_cast<unsigned long>(pointers->ExceptionRecord->ExceptionCode),
                  pointers->ExceptionRecord->ExceptionAddress);
    EndNow(what);
}

[[noreturn]] void OnTerminate() { EndNow("an error that nothing caught"); }

}  // namespace

void EndOnCrash(int exitCode, void (*tell)(const std::string& what)) {
    guard.exitCode = exitCode;
    guard.tell = tell;
    SetUnhandledExceptionFilter(OnUnhandledException);
    std::set_terminate(OnTerminate);
}

}  // namespace sys
