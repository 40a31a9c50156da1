// Whether this run is in the services' session, in words.
#include "app/session_note.h"

#include "sys/session.h"

namespace app {

std::optional<std::string> ServicesSessionNote() {
    if (sys::SessionOfThisProcess() != sys::kServicesSession) return std::nullopt;
    return "session 0 (a service or the system account): the windows of users' sessions cannot be seen from here";
}

}  // namespace app
