#pragma once
// Asking another program's window to close.
#include <cstdint>
#include <functional>

#include "sys/window_lookup.h"

namespace sys {

enum class CloseRequestOutcome {
    Handled,       // the target's window procedure has handled the request
    TargetHung,    // the system reports the target as not responding; no longer waited for
    NotDelivered,  // the system refused to deliver it (access denied: the target runs with higher rights)
    AsksItsUser,   // the target put a question to its user and had no answer within the bound; no longer waited for
    Unanswered,    // the target still answers the system but had not handled the request within the bound
};

// How long a request may stay pending while the target goes on answering
// the system (it asks its user a question, or works in a loop of its own),
// and what the caller hears meanwhile.
struct CloseRequestWait {
    // The longest wait, in milliseconds; 0: no bound.
    unsigned answerBound = 0;
    // Every noteInterval milliseconds of waiting (0: never), onPending is
    // told how long the request has been pending and whether the target
    // shows a question to its user.
    unsigned noteInterval = 0;
    std::function<void(std::int64_t waited, bool asksItsUser)> onPending;
};

// Sends WM_CLOSE with both parameters 0 and waits until the target has
// handled it. A target that keeps handling messages meanwhile (one that
// first asks its user a question) is waited for up to wait.answerBound; the
// wait is given up sooner once the system reports the target as hung (its
// thread has handled no messages for some seconds: about five on Windows).
// A request given up stays with the target, which handles it if it ever
// recovers or its user answers: nothing is ended. While waiting, messages
// that other threads send to the calling thread are handled, as during any
// synchronous send; posted messages wait. A window that does not exist (any
// more) counts as handled at once. A window of a program with higher rights
// than this one (an elevated one, for a program that is not) never gets the
// request: the system refuses it.
CloseRequestOutcome SendCloseRequest(WindowHandle window, const CloseRequestWait& wait = {});

}  // namespace sys
