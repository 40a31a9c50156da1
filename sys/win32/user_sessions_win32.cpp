// The signed-in users' sessions, from the terminal services' list, else the
// console session.
#include <windows.h>
#include <wtsapi32.h>

#include <optional>

#include "rtl/win32/wide_text_win32.h"
#include "sys/session.h"
#include "sys/user_sessions.h"

namespace sys {

namespace {

std::string SessionText(DWORD session, WTS_INFO_CLASS what) {
    LPWSTR text = nullptr;
    DWORD bytes = 0;
    if (!WTSQuerySessionInformationW(WTS_CURRENT_SERVER_HANDLE, session, what, &text, &bytes)) return {};
    std::string utf8 = text ? rtl::Utf8FromWide(text) : std::string();
    WTSFreeMemory(text);
    return utf8;
}

// "DOMAIN\name"; empty when no user is signed in to the session.
std::string UserOf(DWORD session) {
    const std::string name = SessionText(session, WTSUserName);
    if (name.empty()) return {};
    const std::string domain = SessionText(session, WTSDomainName);
    return domain.empty() ? name : domain + "\\" + name;
}

}  // namespace

SessionSearch SignedInSessions() {
    SessionSearch search;
    PWTS_SESSION_INFOW listed = nullptr;
    DWORD count = 0;
    if (WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 1, &listed, &count)) {
        for (DWORD i = 0; i < count; ++i) {
            const WTS_SESSION_INFOW& session = listed[i];
            if (session.SessionId == kServicesSession) continue;
            if (session.State != WTSActive && session.State != WTSDisconnected) continue;
            std::string user = UserOf(session.SessionId);
            if (user.empty()) continue;
            search.sessions.push_back(
                UserSession{session.SessionId, std::move(user),
                            session.State == WTSActive ? SessionState::Active : SessionState::Disconnected});
        }
        WTSFreeMemory(listed);
    }
    if (!search.sessions.empty() || count > 0) return search;
    // No list (some systems give none to a service before the terminal
    // services have started): the session at the console.
    const DWORD console = WTSGetActiveConsoleSessionId();
    if (console == 0xFFFFFFFF || console == kServicesSession) return search;
    std::string user = UserOf(console);
    if (user.empty()) return search;
    search.sessions.push_back(UserSession{console, std::move(user), SessionState::Active});
    search.fromConsole = true;
    return search;
}

}  // namespace sys
