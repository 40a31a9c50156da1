#pragma once
// How a run of the closer was started: by whoever runs the closer, or by
// the closer itself as its copy in a signed-in user's session. The copy's
// argument is the only command line the closer reads; everything else on
// it is left alone, as it always was. A copy never starts copies, whatever
// else it is given and wherever it runs.
#include <optional>
#include <string>
#include <vector>

namespace app {

// The argument that marks a copy, followed by the name of the pipe that
// takes its record: "/session-copy=\\.\pipe\appcloser-record-812-1".
inline constexpr const char* kCopyArgument = "/session-copy=";

struct RunMode {
    // The copy's record pipe; nothing: the run is no copy.
    std::optional<std::string> copyRecordPipe;
    bool IsCopy() const { return copyRecordPipe.has_value(); }
};

// The run mode from the program's arguments (without the program's own
// name): a copy when one of them begins with kCopyArgument.
RunMode RunModeOf(const std::vector<std::string>& arguments);

// Whether this program cannot see the users' desktop: it runs in the
// services' session, or on a window station that is not the visible one.
bool CannotSeeUsersDesktop();

// Whether a run of this mode closes through copies in the users' sessions:
// it cannot see their desktop and is no copy itself.
bool ReachesUserSessions(const RunMode& mode);

}  // namespace app
