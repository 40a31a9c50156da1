#pragma once
// A copy of the running program started in a user's session, as that user:
// what a program of the system account does to reach the user's desktop,
// where it cannot look itself. The copy runs with the user's rights only,
// on the user's visible desktop ("winsta0\default"), with the user's
// environment, inheriting no handle. Its record comes back through a pipe
// made for it, which only that session's user may open, and which takes
// lines of text only, from the copy's own process only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// The step of starting a copy that the system refused.
enum class CopyStep : std::uint8_t {
    UserToken,     // the session's user's token (WTSQueryUserToken)
    PrimaryToken,  // a primary token from it (DuplicateTokenEx)
    Environment,   // the user's environment (CreateEnvironmentBlock)
    RecordPipe,    // the pipe for the copy's record
    Process,       // the process itself (CreateProcessAsUserW)
};

// The function a step calls, for the record: "WTSQueryUserToken".
const char* CopyStepCall(CopyStep step);

// One started copy. Destroying it closes its handles; the process runs on.
class SessionCopy {
public:
    struct State;  // the backend's
    explicit SessionCopy(std::unique_ptr<State> state);
    SessionCopy(SessionCopy&&) noexcept;
    SessionCopy& operator=(SessionCopy&&) noexcept;
    ~SessionCopy();

    std::uint32_t ProcessId() const;
    // The lines of its record that have come since the last call, each
    // whole and without its line end; a line too long is cut at
    // kLongestCopyLine bytes.
    std::vector<std::string> TakeLines();
    // Whether more of its record may still come: its pipe is open, or not
    // yet taken by the copy while the copy runs.
    bool RecordOpen();
    // Its exit code, once its process has ended; nothing while it runs.
    std::optional<std::uint32_t> ExitCode();
    // Ends its process (the program's own copy, never another program)
    // with the exit code given, and waits for the end.
    void End(std::uint32_t exitCode);

    State& Backend() { return *state_; }

private:
    std::unique_ptr<State> state_;
};

inline constexpr std::size_t kLongestCopyLine = 4096;

struct CopyStart {
    std::optional<SessionCopy> copy;  // started
    CopyStep failedStep = CopyStep::UserToken;
    std::uint32_t systemCode = 0;  // the system's error code, when it failed
};

// Starts the program at programPath (ANSI) in the session as its user, its
// command line the program's path and argumentBeforePipe followed by the
// name of the pipe for its record (so the copy knows where to write).
CopyStart StartSessionCopy(std::uint32_t session, const std::string& programPath,
                           const std::string& argumentBeforePipe);

// Waits until one of the copies has ended or sent a line, or the
// milliseconds are over; returns at once when one already has.
void WaitForCopies(std::vector<SessionCopy>& copies, unsigned milliseconds);

// The copy's end of its record pipe: lines written as they come, each
// with a line end. A pipe that could not be opened, or that broke, takes
// nothing: the copy's record still goes everywhere else.
class CopyRecordPipe {
public:
    // Opens the pipe of that name; only names that the starting program
    // makes ("\\.\pipe\" followed by kCopyPipePrefix) are opened.
    explicit CopyRecordPipe(const std::string& name);
    CopyRecordPipe(const CopyRecordPipe&) = delete;
    CopyRecordPipe& operator=(const CopyRecordPipe&) = delete;
    ~CopyRecordPipe();

    bool IsOpen() const { return handle_ != 0; }
    // The system's error code when it could not be opened.
    std::uint32_t SystemCode() const { return systemCode_; }
    void WriteLine(const std::string& line);

private:
    std::uintptr_t handle_ = 0;
    std::uint32_t systemCode_ = 0;
};

// The pipes' names after "\\.\pipe\": this prefix, the starting process's
// id, a hyphen, the session.
inline constexpr const char* kCopyPipePrefix = "appcloser-record-";
// Whether a name is one that StartSessionCopy makes.
bool IsCopyPipeName(std::string_view name);

}  // namespace sys
