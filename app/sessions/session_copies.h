#pragma once
// Closing in the signed-in users' sessions, for a closer that cannot see
// their desktop (app/sessions/run_mode.h): in each session a copy of the
// program, started as that session's user, reads the same list and closes
// what it finds there, exactly as the closer does on a desktop it sees.
// The copies run side by side until one deadline (CopiesDeadline); the
// record names each session, its user and state, and how its copy ended,
// and holds each copy's own record, its lines marked with the session, in
// the order they came.
#include <vector>

#include "sys/user_sessions.h"

namespace app {

// Starts a copy in each of the sessions (not empty), waits for them, and
// returns the run's exit code: 1 when every copy ended with 1; 0 when any
// could not be started, crashed, ended with 0 or was ended at the deadline.
int CloseInUserSessions(const sys::SessionSearch& found, int rows);

}  // namespace app
