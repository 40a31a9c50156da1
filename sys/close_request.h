#pragma once
// Asking another program's window to close.
#include "sys/window_lookup.h"

namespace sys {

enum class CloseRequestOutcome {
    Handled,       // the target's window procedure has handled the request
    TargetHung,    // the system reports the target as not responding; no longer waited for
    NotDelivered,  // the system refused to deliver it (access denied: the target runs with higher rights)
};

// Sends WM_CLOSE with both parameters 0 and waits until the target has
// handled it, however long that takes while the target keeps handling
// messages: a target that first asks its user a question is waited for.
// The wait is given up only once the system reports the target as hung (its
// thread has handled no messages for some seconds: about five on Windows);
// the request then stays with the target, which handles it if it ever
// recovers. While waiting, messages that other threads send to the calling
// thread are handled, as during any synchronous send; posted messages wait.
// A window that does not exist (any more) counts as handled at once. A
// window of a program with higher rights than this one (an elevated one,
// for a program that is not) never gets the request: the system refuses it.
CloseRequestOutcome SendCloseRequest(WindowHandle window);

}  // namespace sys
