// The mutex probe: create, read the last-error code, close at once.
#include <windows.h>

#include "sys/mutex_probe.h"

namespace sys {

MutexProbeResult ProbeMutex(const std::string& name) {
    // A successful create need not clear an older code; start from none so
    // that a new mutex never reads as an old failure.
    SetLastError(ERROR_SUCCESS);
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    const DWORD lastError = GetLastError();
    if (mutex) CloseHandle(mutex);

    MutexProbeAnswer answer = MutexProbeAnswer::Failed;
    if (lastError == ERROR_ALREADY_EXISTS) {
        answer = MutexProbeAnswer::Exists;
    } else if (lastError == ERROR_ACCESS_DENIED) {
        answer = MutexProbeAnswer::Refused;
    } else if (mutex) {
        answer = MutexProbeAnswer::Absent;
    }
    return MutexProbeResult{answer, lastError};
}

}  // namespace sys
