// The copy's argument, and when the closer reaches the users' sessions.
#include "app/sessions/run_mode.h"

#include "rtl/window_station.h"
#include "sys/session.h"

namespace app {

RunMode RunModeOf(const std::vector<std::string>& arguments) {
    const std::string marker = kCopyArgument;
    RunMode mode;
    for (const std::string& argument : arguments) {
        if (argument.rfind(marker, 0) == 0) mode.copyRecordPipe = argument.substr(marker.size());
    }
    return mode;
}

bool CannotSeeUsersDesktop() {
    return sys::SessionOfThisProcess() == sys::kServicesSession || !rtl::WindowStationVisible();
}

bool ReachesUserSessions(const RunMode& mode) { return !mode.IsCopy() && CannotSeeUsersDesktop(); }

}  // namespace app
