#pragma once
// A program in session 0 (a service, the system account) sees none of the
// windows of users' sessions: an application that a user runs then looks
// like one that is not running, or, with a MUTEX value, like one held by
// another user. The closer's record and the checker say so.
#include <optional>
#include <string>

namespace app {

// "session 0 (a service or the system account): ..." when this program runs
// in session 0; nothing otherwise, or when the system does not say.
std::optional<std::string> ServicesSessionNote();

}  // namespace app
