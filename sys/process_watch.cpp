// What a watched process is on every backend: the one handle it owns.
#include "sys/process_watch.h"

#include <utility>

namespace sys {

WatchedProcess::WatchedProcess(WatchedProcess&& other) noexcept
    : id_(other.id_), handle_(std::exchange(other.handle_, 0)), systemCode_(other.systemCode_) {}

WatchedProcess& WatchedProcess::operator=(WatchedProcess&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = other.id_;
        handle_ = std::exchange(other.handle_, 0);
        systemCode_ = other.systemCode_;
    }
    return *this;
}

WatchedProcess::~WatchedProcess() { Release(); }

}  // namespace sys
