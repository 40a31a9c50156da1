#pragma once
// The name under which an application's mutex is probed, and what the
// probe's answer means.
#include <string>

#include "sys/mutex_probe.h"

namespace app {

// "Global\" followed by the list's mutex value with every "Global\" taken out,
// letter case not regarded, so that the probe always addresses the
// system-wide namespace: Name, Global\Name and GLOBAL\Name all give
// Global\Name, Local\Name gives Global\Local\Name. One pass from left to
// right: text that only comes to read "Global\" once a match is taken out is
// left as it is. Case is compared on the forms upper-cased for the system's
// ANSI code page, and a match never begins inside a double-byte character.
std::string ProbeNameFor(const std::string& mutexValue);

// Whether the probe found the application's mutex on the machine: one that
// exists, or one this user may not open (another user's session holds it).
bool MutexExists(sys::MutexProbeAnswer answer);

// What the probe found, for a person: "no such mutex", "exists", "exists,
// refused to this user (system code 5)", "could not be probed (system code
// 123)".
std::string ProbeFindingText(const sys::MutexProbeResult& probe);

}  // namespace app
