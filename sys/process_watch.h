#pragma once
// Watching another program's process until it ends, without touching it:
// the process is opened for waiting (and for asking its name) only, never
// for ending it, reading its memory or its command line.
#include <cstdint>

#include "sys/window_lookup.h"

namespace sys {

// The process that made a window; 0 when the window no longer exists.
std::uint32_t ProcessIdOfWindow(WindowHandle window);

// One process, opened for waiting. Holding it keeps the system from giving
// its process id to another process, so a wait always concerns the process
// that was opened, however early it ends.
class WatchedProcess {
public:
    // Opens the process. When the system refuses (the process belongs to
    // another user, or it no longer exists), the result is not watched and
    // SystemCode says why.
    static WatchedProcess Open(std::uint32_t processId);

    WatchedProcess(WatchedProcess&& other) noexcept;
    WatchedProcess& operator=(WatchedProcess&& other) noexcept;
    WatchedProcess(const WatchedProcess&) = delete;
    WatchedProcess& operator=(const WatchedProcess&) = delete;
    ~WatchedProcess();

    std::uint32_t Id() const { return id_; }
    bool Watched() const { return handle_ != 0; }
    // The system's error code of an open that was refused; 0 when watched.
    std::uint32_t SystemCode() const { return systemCode_; }

    // Waits until the process has ended or the milliseconds are over, and
    // tells whether it has ended; returns at once when it already has. While
    // waiting, messages that other threads send to the calling thread are
    // handled (a program broadcasting a message is not held up); posted
    // messages wait. A process that is not watched never reads as ended.
    bool WaitForEnd(unsigned milliseconds) const;

private:
    WatchedProcess(std::uint32_t id, std::uintptr_t handle, std::uint32_t systemCode)
        : id_(id), handle_(handle), systemCode_(systemCode) {}
    void Release();

    std::uint32_t id_ = 0;
    std::uintptr_t handle_ = 0;  // the system's handle; 0 when not watched
    std::uint32_t systemCode_ = 0;
};

// Milliseconds of a clock that only moves forward, from some fixed moment:
// for measuring how long a wait took.
std::int64_t MonotonicMilliseconds();

}  // namespace sys
