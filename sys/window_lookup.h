#pragma once
// Finding top-level windows of any process on this desktop. Names are bytes
// of the system's ANSI code page, passed to the system's ANSI lookup as they
// are. The system compares names without regard to letter case.
#include <cstdint>
#include <string>

namespace sys {

// A window as the system names it; empty when no window was found.
class WindowHandle {
public:
    WindowHandle() = default;
    explicit WindowHandle(std::uintptr_t value) : value_(value) {}
    std::uintptr_t Value() const { return value_; }
    explicit operator bool() const { return value_ != 0; }
    bool operator==(const WindowHandle&) const = default;

private:
    std::uintptr_t value_ = 0;
};

// The first window whose class has this name, whatever its title. An empty
// name is the empty class name (which no window has), never "any class".
WindowHandle FindWindowByClass(const std::string& className);

// The first window with this title, whatever its class. An empty title is
// the empty title (which many hidden windows have), never "any title".
WindowHandle FindWindowByTitle(const std::string& title);

}  // namespace sys
