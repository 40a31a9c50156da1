// The session of this program, as the system tells it.
#include <windows.h>

#include "sys/session.h"

namespace sys {

std::optional<std::uint32_t> SessionOfThisProcess() {
    DWORD session = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) return std::nullopt;
    return session;
}

}  // namespace sys
