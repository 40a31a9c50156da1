#pragma once
// The sessions where a user is signed in, as the system lists them: where a
// program of session 0 (a service, the system account), or one on a window
// station no one sees, must reach to find the users' applications.
#include <cstdint>
#include <string>
#include <vector>

namespace sys {

enum class SessionState : std::uint8_t {
    Active,        // the user works in it, at the console or from afar
    Disconnected,  // the user left it running: its programs still hold their files
};

struct UserSession {
    std::uint32_t id = 0;
    std::string user;  // "DOMAIN\name" (UTF-8)
    SessionState state = SessionState::Active;
};

struct SessionSearch {
    // Active and disconnected sessions with a user name, the services'
    // session never among them, in the system's order.
    std::vector<UserSession> sessions;
    // The system listed none, and the sessions are the active console
    // session's (when a user is signed in there).
    bool fromConsole = false;
};

// The sessions where a user is signed in. Where the system lists none (or
// cannot list them), the active console session, when a user is signed in
// there; none when no user is signed in anywhere.
SessionSearch SignedInSessions();

// "active", "disconnected".
const char* SessionStateName(SessionState state);

}  // namespace sys
