#pragma once
// The signed-in users' sessions of the in-memory system, and the copies of
// the program started in them (sys/user_sessions.h, sys/session_copy.h):
// what tests script, and what the program did. A copy does not run the
// program: it sends the record lines its session scripts as soon as it
// starts, and ends as scripted by the fake clock (testing/fake_system.h),
// which a wait for copies moves on to the next end or the wait's bound.
// Reset (testing/fake_system.h) clears all of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sys/session_copy.h"
#include "sys/user_sessions.h"

namespace sys::testing {

struct FakeSession {
    std::uint32_t id = 1;
    std::string user = "OFFICE\\anna";
    SessionState state = SessionState::Active;
    // Non-zero: starting a copy fails at that step with this system code.
    CopyStep failingStep = CopyStep::UserToken;
    std::uint32_t failingCode = 0;
    // The copy's record lines and its end: this exit code, so many
    // milliseconds after its start; nothing: it runs until it is ended.
    std::vector<std::string> lines;
    std::uint32_t exitCode = 1;
    std::optional<std::int64_t> endsAfter = 2000;
};

// What SignedInSessions finds: the sessions, and whether they are the
// console's (the system listed none).
void SetSignedInSessions(const std::vector<FakeSession>& sessions, bool fromConsole = false);

struct StartedCopy {
    std::uint32_t session;
    std::string programPath;
    std::string argument;  // argumentBeforePipe and the pipe's name
    std::int64_t at;
    // The starter ended it (SessionCopy::End), with this code.
    std::optional<std::uint32_t> endedWith;
};
// Every copy started (or tried: failed ones are kept too), in order.
const std::vector<StartedCopy>& StartedCopies();

// The copy's side (CopyRecordPipe): the name opened last, and the lines
// written to the pipe, in order.
const std::string& CopyPipeName();
const std::vector<std::string>& CopyPipeLines();
// Opening a copy's pipe fails with this system code; 0: it opens.
void FailCopyPipe(std::uint32_t systemCode);

}  // namespace sys::testing
