// What both backends say alike of sessions and copies.
#include <string>

#include "sys/session_copy.h"
#include "sys/user_sessions.h"

namespace sys {

const char* SessionStateName(SessionState state) {
    switch (state) {
        case SessionState::Active: return "active";
        case SessionState::Disconnected: return "disconnected";
    }
    return "active";
}

const char* CopyStepCall(CopyStep step) {
    switch (step) {
        case CopyStep::UserToken: return "WTSQueryUserToken";
        case CopyStep::PrimaryToken: return "DuplicateTokenEx";
        case CopyStep::Environment: return "CreateEnvironmentBlock";
        case CopyStep::RecordPipe: return "CreateNamedPipeW";
        case CopyStep::Process: return "CreateProcessAsUserW";
    }
    return "";
}

bool IsCopyPipeName(std::string_view name) {
    const std::string prefix = std::string("\\\\.\\pipe\\") + kCopyPipePrefix;
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    const std::string_view rest = name.substr(prefix.size());
    const size_t hyphen = rest.find('-');
    return hyphen != std::string_view::npos && hyphen > 0 && hyphen + 1 < rest.size() &&
           rest.find_first_not_of("0123456789-") == std::string_view::npos &&
           rest.find('-', hyphen + 1) == std::string_view::npos;
}

}  // namespace sys
