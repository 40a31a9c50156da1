// Watching a process through a handle opened for waiting and for its name
// only: the rights that the system grants even for a program that runs with
// higher rights than this one.
#include <windows.h>

#include "sys/process_watch.h"

namespace sys {

std::uint32_t ProcessIdOfWindow(WindowHandle window) {
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(reinterpret_cast<HWND>(window.Value()), &processId)) return 0;
    return processId;
}

WatchedProcess WatchedProcess::Open(std::uint32_t processId) {
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    // Waiting needs the first right alone.
    if (!process) process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (!process) return WatchedProcess(processId, 0, GetLastError());
    return WatchedProcess(processId, reinterpret_cast<std::uintptr_t>(process), 0);
}

void WatchedProcess::Release() {
    if (handle_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = 0;
}

bool WatchedProcess::WaitForEnd(unsigned milliseconds) const {
    if (!handle_) return false;
    HANDLE process = reinterpret_cast<HANDLE>(handle_);
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &process, left, QS_SENDMESSAGE, 0);
        if (woke == WAIT_OBJECT_0) return true;
        if (woke == WAIT_OBJECT_0 + 1) {
            // Handles the messages sent to this thread; posted ones stay queued.
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            continue;
        }
        if (woke == WAIT_FAILED) return WaitForSingleObject(process, left) == WAIT_OBJECT_0;
        return false;  // the time is over
    }
}

std::int64_t MonotonicMilliseconds() { return static_cast<std::int64_t>(GetTickCount64()); }

}  // namespace sys
