#pragma once
// Whether a named mutex exists anywhere on the machine, found out without
// ever owning or waiting on it.
#include <cstdint>
#include <string>

namespace sys {

enum class MutexProbeAnswer {
    Absent,   // there was none: the probe made one and closed it again, so none is left
    Exists,   // someone holds one of that name (ERROR_ALREADY_EXISTS)
    Refused,  // one exists that this user may not open (ERROR_ACCESS_DENIED)
    Failed,   // the system refused for another reason (lastError says which)
};

struct MutexProbeResult {
    MutexProbeAnswer answer;
    std::uint32_t lastError;  // the system's last-error code right after the attempt
};

// Creates the mutex (no security attributes, not owned), reads the
// last-error code at once and closes the handle it got. The name is bytes of
// the system's ANSI code page, passed on unchanged.
MutexProbeResult ProbeMutex(const std::string& name);

}  // namespace sys
