// Starting a copy in a user's session: the user's token, a primary token
// from it, the user's environment, a record pipe that only the user may
// open, then the process on the user's visible desktop. Every handle and
// block is given back on every path.
#include <windows.h>
#include <sddl.h>
#include <userenv.h>
#include <wtsapi32.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "rtl/win32/wide_text_win32.h"
#include "sys/session_copy.h"

namespace sys {

namespace {

// A handle closed when it goes out of scope.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }

    HANDLE Get() const { return handle_; }
    HANDLE* Out() {
        Close();
        return &handle_;
    }
    explicit operator bool() const { return handle_ != nullptr; }
    void Close() {
        if (handle_) CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

// The security descriptor that lets the token's user alone write to the
// pipe: nobody else, whatever groups they share.
bool PipeSecurityFor(HANDLE token, PSECURITY_DESCRIPTOR& descriptor) {
    DWORD bytes = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &bytes);
    if (bytes == 0) return false;
    std::string buffer(bytes, '\0');
    if (!GetTokenInformation(token, TokenUser, buffer.data(), bytes, &bytes)) return false;
    LPWSTR sid = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) return false;
    // Protected (no inherited entries), one entry: the user's. Opening a
    // pipe asks for its attributes besides writing, so read is granted too;
    // an inbound pipe gives its client nothing to read.
    const std::wstring sddl = std::wstring(L"D:P(A;;GRGW;;;") + sid + L")";
    LocalFree(sid);
    return ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr);
}

}  // namespace

struct SessionCopy::State {
    Handle process;
    DWORD processId = 0;
    Handle pipe;
    Handle pipeEvent;
    OVERLAPPED overlapped{};
    enum class Pipe { Connecting, Reading, Idle, Closed } pipeState = Pipe::Closed;
    char chunk[4096]{};
    std::string pending;  // bytes after the last whole line
    std::vector<std::string> lines;
    bool cutting = false;  // the rest of a line too long is left out

    void TakeBytes(std::string_view bytes) {
        for (const char byte : bytes) {
            if (byte == '\n') {
                if (!pending.empty() && pending.back() == '\r') pending.pop_back();
                if (!cutting) lines.push_back(std::move(pending));
                pending.clear();
                cutting = false;
                continue;
            }
            if (cutting) continue;
            // Lines of text only: a control character is shown as '?'.
            pending.push_back(static_cast<unsigned char>(byte) < 0x20 && byte != '\t' && byte != '\r' ? '?' : byte);
            if (pending.size() == kLongestCopyLine) {
                lines.push_back(std::move(pending));
                pending.clear();
                cutting = true;
            }
        }
    }

    // An operation still pending is cancelled, and waited for: the system
    // writes into the overlapped block and the chunk until it ends. Only a
    // pending one: waiting for one that has ended would never return.
    void ClosePipe() {
        if (pipeState == Pipe::Connecting || pipeState == Pipe::Reading) {
            CancelIo(pipe.Get());
            DWORD ignored = 0;
            GetOverlappedResult(pipe.Get(), &overlapped, &ignored, TRUE);
        }
        pipe.Close();
        pipeState = Pipe::Closed;
    }

    // Only the copy's own process may write its record.
    bool ClientIsTheCopy() {
        ULONG client = 0;
        return GetNamedPipeClientProcessId(pipe.Get(), &client) && client == processId;
    }

    void StartRead() {
        for (;;) {
            pipeState = Pipe::Idle;  // nothing pending
            ResetEvent(pipeEvent.Get());
            DWORD read = 0;
            if (ReadFile(pipe.Get(), chunk, sizeof chunk, &read, &overlapped)) {
                TakeBytes(std::string_view(chunk, read));
                continue;
            }
            if (GetLastError() == ERROR_IO_PENDING) {
                pipeState = Pipe::Reading;
                return;
            }
            ClosePipe();  // the copy closed its end, or the pipe broke
            return;
        }
    }

    // Moves the pipe on as far as it goes without waiting.
    void Poll() {
        DWORD bytes = 0;
        while (pipeState == Pipe::Connecting || pipeState == Pipe::Reading) {
            if (!GetOverlappedResult(pipe.Get(), &overlapped, &bytes, FALSE)) {
                if (GetLastError() == ERROR_IO_INCOMPLETE) return;
                pipeState = Pipe::Idle;  // it ended, with an error (the copy closed its end)
                ClosePipe();
                return;
            }
            const bool connected = pipeState == Pipe::Connecting;
            pipeState = Pipe::Idle;
            if (connected) {
                if (!ClientIsTheCopy()) {
                    ClosePipe();
                    return;
                }
            } else {
                TakeBytes(std::string_view(chunk, bytes));
            }
            StartRead();
        }
    }
};

SessionCopy::SessionCopy(std::unique_ptr<State> state) : state_(std::move(state)) {}
SessionCopy::SessionCopy(SessionCopy&&) noexcept = default;
SessionCopy& SessionCopy::operator=(SessionCopy&&) noexcept = default;
SessionCopy::~SessionCopy() {
    if (state_) state_->ClosePipe();
}

std::uint32_t SessionCopy::ProcessId() const { return state_->processId; }

std::vector<std::string> SessionCopy::TakeLines() {
    state_->Poll();
    return std::exchange(state_->lines, {});
}

bool SessionCopy::RecordOpen() {
    state_->Poll();
    using Pipe = State::Pipe;
    // A copy that ended without taking its pipe never will.
    if (state_->pipeState == Pipe::Connecting && WaitForSingleObject(state_->process.Get(), 0) == WAIT_OBJECT_0) {
        state_->ClosePipe();
    }
    return state_->pipeState == Pipe::Connecting || state_->pipeState == Pipe::Reading;
}

std::optional<std::uint32_t> SessionCopy::ExitCode() {
    if (WaitForSingleObject(state_->process.Get(), 0) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(state_->process.Get(), &code)) return std::nullopt;
    return code;
}

void SessionCopy::End(std::uint32_t exitCode) {
    TerminateProcess(state_->process.Get(), exitCode);
    WaitForSingleObject(state_->process.Get(), 5000);
}

CopyStart StartSessionCopy(std::uint32_t session, const std::string& programPath,
                           const std::string& argumentBeforePipe) {
    CopyStart start;
    const auto fail = [&](CopyStep step) {
        start.failedStep = step;
        start.systemCode = GetLastError();
        return std::move(start);
    };
    Handle userToken;
    if (!WTSQueryUserToken(session, userToken.Out())) return fail(CopyStep::UserToken);
    Handle token;
    if (!DuplicateTokenEx(
            userToken.Get(),
            TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY | TOKEN_ADJUST_DEFAULT | TOKEN_ADJUST_SESSIONID,
            nullptr, SecurityIdentification, TokenPrimary, token.Out())) {
        return fail(CopyStep::PrimaryToken);
    }
    void* environment = nullptr;
    if (!CreateEnvironmentBlock(&environment, token.Get(), FALSE)) return fail(CopyStep::Environment);
    struct EnvironmentBlock {
        void* block;
        ~EnvironmentBlock() { DestroyEnvironmentBlock(block); }
    } environmentBlock{environment};

    auto state = std::make_unique<SessionCopy::State>();
    const std::string pipeName = std::string("\\\\.\\pipe\\") + kCopyPipePrefix +
                                 std::to_string(GetCurrentProcessId()) + "-" + std::to_string(session);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!PipeSecurityFor(token.Get(), descriptor)) return fail(CopyStep::RecordPipe);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // The first instance: a pipe of that name made before this one (by
    // anyone) fails it, so the copy never writes to another's pipe.
    state->pipe = Handle(CreateNamedPipeW(rtl::WideFromCodePage(CP_ACP, pipeName).c_str(),
                                          PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
                                          PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                          1, 0, 64 * 1024, 0, &attributes));
    const DWORD pipeError = GetLastError();
    LocalFree(descriptor);
    if (!state->pipe) {
        SetLastError(pipeError);
        return fail(CopyStep::RecordPipe);
    }
    state->pipeEvent = Handle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!state->pipeEvent) return fail(CopyStep::RecordPipe);
    state->overlapped.hEvent = state->pipeEvent.Get();
    if (ConnectNamedPipe(state->pipe.Get(), &state->overlapped) || GetLastError() == ERROR_IO_PENDING ||
        GetLastError() == ERROR_PIPE_CONNECTED) {
        state->pipeState = SessionCopy::State::Pipe::Connecting;
        if (GetLastError() == ERROR_PIPE_CONNECTED) SetEvent(state->pipeEvent.Get());
    } else {
        return fail(CopyStep::RecordPipe);
    }

    // The program's path is the application name, so no other program of
    // a similar path is ever started in its place.
    const std::wstring application = rtl::WideFromCodePage(CP_ACP, programPath);
    std::wstring commandLine =
        L"\"" + application + L"\" " + rtl::WideFromCodePage(CP_ACP, argumentBeforePipe + pipeName);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    wchar_t desktop[] = L"winsta0\\default";
    startup.lpDesktop = desktop;
    PROCESS_INFORMATION process{};
    if (!CreateProcessAsUserW(token.Get(), application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                              CREATE_UNICODE_ENVIRONMENT, environment, nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        state->ClosePipe();
        SetLastError(error);
        return fail(CopyStep::Process);
    }
    CloseHandle(process.hThread);
    state->process = Handle(process.hProcess);
    state->processId = process.dwProcessId;
    start.copy.emplace(std::move(state));
    return start;
}

void WaitForCopies(std::vector<SessionCopy>& copies, unsigned milliseconds) {
    // A wait takes at most 63 handles beside the thread's messages; with
    // more, it looks again soon.
    constexpr size_t kMostHandles = MAXIMUM_WAIT_OBJECTS - 1;
    std::vector<HANDLE> handles;
    bool more = false;
    for (SessionCopy& copy : copies) {
        SessionCopy::State& state = copy.Backend();
        state.Poll();
        if (!state.lines.empty()) return;
        const bool reading = state.pipeState == SessionCopy::State::Pipe::Connecting ||
                             state.pipeState == SessionCopy::State::Pipe::Reading;
        // Ended: what it wrote last may still be on its way through the pipe,
        // which breaks once that is read.
        const bool ended = WaitForSingleObject(state.process.Get(), 0) == WAIT_OBJECT_0;
        if (ended && !reading) continue;
        if (ended) more = true;
        for (HANDLE handle : {ended ? nullptr : state.process.Get(), reading ? state.pipeEvent.Get() : nullptr}) {
            if (!handle) continue;
            if (handles.size() == kMostHandles) {
                more = true;
                continue;
            }
            handles.push_back(handle);
        }
    }
    const DWORD wait = more ? std::min(milliseconds, 100u) : milliseconds;
    if (handles.empty()) {
        Sleep(wait);
        return;
    }
    // Messages sent to this thread are handled while it waits, as in any
    // wait of the program's.
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(static_cast<DWORD>(handles.size()), handles.data(), wait, QS_SENDMESSAGE, 0);
    if (woke == WAIT_OBJECT_0 + handles.size()) {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

CopyRecordPipe::CopyRecordPipe(const std::string& name) {
    if (!IsCopyPipeName(name)) {
        systemCode_ = ERROR_INVALID_NAME;
        return;
    }
    // Identification only: the program at the other end may learn who
    // writes, never act as this user.
    const HANDLE pipe = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        systemCode_ = GetLastError();
        return;
    }
    handle_ = reinterpret_cast<std::uintptr_t>(pipe);
}

CopyRecordPipe::~CopyRecordPipe() {
    if (handle_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

void CopyRecordPipe::WriteLine(const std::string& line) {
    if (!handle_) return;
    const std::string bytes = line + "\n";
    DWORD written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                   nullptr) ||
        written != bytes.size()) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
        handle_ = 0;
    }
}

}  // namespace sys
