// The in-memory sessions and copies (testing/fake_sessions.h).
#include <algorithm>

#include "sys/portable/fake_parts.h"
#include "sys/testing/fake_sessions.h"
#include "sys/testing/fake_system.h"

namespace sys {

namespace {

struct FakeSessions {
    std::vector<testing::FakeSession> sessions;
    bool fromConsole = false;
    std::vector<testing::StartedCopy> started;
    std::string pipeName;
    std::vector<std::string> pipeLines;
    std::uint32_t pipeError = 0;
};

FakeSessions& Sessions() {
    static FakeSessions sessions;
    return sessions;
}

}  // namespace

struct SessionCopy::State {
    size_t started;  // index into the started copies
    testing::FakeSession session;
    std::uint32_t processId;
    bool linesSent = false;

    std::optional<std::int64_t> EndsAt() const {
        const testing::StartedCopy& copy = Sessions().started[started];
        if (copy.endedWith) return copy.at;  // ended already
        if (!session.endsAfter) return std::nullopt;
        return copy.at + *session.endsAfter;
    }
    bool Ended() const {
        const testing::StartedCopy& copy = Sessions().started[started];
        return copy.endedWith || (session.endsAfter && portable::FakeNow() >= copy.at + *session.endsAfter);
    }
};

SessionCopy::SessionCopy(std::unique_ptr<State> state) : state_(std::move(state)) {}
SessionCopy::SessionCopy(SessionCopy&&) noexcept = default;
SessionCopy& SessionCopy::operator=(SessionCopy&&) noexcept = default;
SessionCopy::~SessionCopy() = default;

std::uint32_t SessionCopy::ProcessId() const { return state_->processId; }

std::vector<std::string> SessionCopy::TakeLines() {
    if (state_->linesSent) return {};
    state_->linesSent = true;
    std::vector<std::string> lines;
    for (const std::string& line : state_->session.lines) lines.push_back(line.substr(0, kLongestCopyLine));
    return lines;
}

bool SessionCopy::RecordOpen() { return !state_->linesSent && !state_->session.lines.empty(); }

std::optional<std::uint32_t> SessionCopy::ExitCode() {
    if (!state_->Ended()) return std::nullopt;
    const testing::StartedCopy& copy = Sessions().started[state_->started];
    return copy.endedWith ? *copy.endedWith : state_->session.exitCode;
}

void SessionCopy::End(std::uint32_t exitCode) {
    if (state_->Ended()) return;
    testing::StartedCopy& copy = Sessions().started[state_->started];
    copy.endedWith = exitCode;
}

SessionSearch SignedInSessions() {
    SessionSearch search;
    for (const testing::FakeSession& session : Sessions().sessions) {
        search.sessions.push_back(UserSession{session.id, session.user, session.state});
    }
    search.fromConsole = Sessions().fromConsole;
    return search;
}

CopyStart StartSessionCopy(std::uint32_t session, const std::string& programPath,
                           const std::string& argumentBeforePipe) {
    CopyStart start;
    FakeSessions& all = Sessions();
    const auto found = std::find_if(all.sessions.begin(), all.sessions.end(),
                                    [&](const testing::FakeSession& fake) { return fake.id == session; });
    const std::string pipe = std::string("\\\\.\\pipe\\") + kCopyPipePrefix + "4242-" + std::to_string(session);
    all.started.push_back(
        testing::StartedCopy{session, programPath, argumentBeforePipe + pipe, portable::FakeNow(), std::nullopt});
    if (found == all.sessions.end()) {
        start.failedStep = CopyStep::UserToken;
        start.systemCode = 1008;  // no token: no user is signed in there
        return start;
    }
    if (found->failingCode != 0) {
        start.failedStep = found->failingStep;
        start.systemCode = found->failingCode;
        return start;
    }
    auto state = std::make_unique<SessionCopy::State>(
        SessionCopy::State{all.started.size() - 1, *found, 5000 + static_cast<std::uint32_t>(all.started.size())});
    start.copy.emplace(std::move(state));
    return start;
}

void WaitForCopies(std::vector<SessionCopy>& copies, unsigned milliseconds) {
    std::int64_t until = portable::FakeNow() + milliseconds;
    for (SessionCopy& copy : copies) {
        SessionCopy::State& state = copy.Backend();
        if (!state.linesSent && !state.session.lines.empty()) return;
        if (state.Ended()) continue;
        if (const auto endsAt = state.EndsAt()) until = std::min(until, *endsAt);
    }
    portable::FakeNow() = std::max(portable::FakeNow(), until);
}

CopyRecordPipe::CopyRecordPipe(const std::string& name) {
    FakeSessions& all = Sessions();
    all.pipeName = name;
    if (!IsCopyPipeName(name)) {
        systemCode_ = 123;  // the system's code for a name it does not take
        return;
    }
    if (all.pipeError != 0) {
        systemCode_ = all.pipeError;
        return;
    }
    handle_ = 1;
}

CopyRecordPipe::~CopyRecordPipe() = default;

void CopyRecordPipe::WriteLine(const std::string& line) {
    if (handle_) Sessions().pipeLines.push_back(line);
}

namespace testing {

void SetSignedInSessions(const std::vector<FakeSession>& sessions, bool fromConsole) {
    Sessions().sessions = sessions;
    Sessions().fromConsole = fromConsole;
}
const std::vector<StartedCopy>& StartedCopies() { return Sessions().started; }
const std::string& CopyPipeName() { return Sessions().pipeName; }
const std::vector<std::string>& CopyPipeLines() { return Sessions().pipeLines; }
void FailCopyPipe(std::uint32_t systemCode) { Sessions().pipeError = systemCode; }

}  // namespace testing

void portable::ResetFakeSessions() { Sessions() = FakeSessions{}; }

}  // namespace sys
