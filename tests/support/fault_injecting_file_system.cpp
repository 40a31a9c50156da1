/*
 * Passes file operations on to an inner file system, but first records each one and, when armed,
 * makes a chosen one fail as if the system had refused it. Operations on the file system and on
 * the files it opens meet in Enter, which logs the call, decides whether it fails and throws; only
 * when it returns does the inner call run. An injected failure therefore leaves the inner file
 * system untouched by that call. Opened files are wrapped and keep a reference to the file system
 * that made them, so it must outlive them.
 */
#include "tests/support/fault_injecting_file_system.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#endif

#include "rtl/exception.h"
#include "rtl/format.h"

namespace test {

namespace {

// Selects the exception type in Enter: these calls fail with EFOpenError, the others,
// CheckWritable included, with EFCreateError.
bool IsReading(FileCall call) {
    return call == FileCall::Probe || call == FileCall::Open || call == FileCall::Read ||
           call == FileCall::ResolveLinks;
}

// Size and ReadsAtOffsets bypass Enter, so they are neither logged nor counted towards the nth
// call. Read and ReadAt are both logged as FileCall::Read under the path given at opening.
class LoggedReadableFile final : public rtl::ReadableFile {
public:
    LoggedReadableFile(FaultInjectingFileSystem& owner, std::unique_ptr<rtl::ReadableFile> inner, std::string path)
        : owner_(owner), inner_(std::move(inner)), path_(std::move(path)) {}
    uint64_t Size() const override { return inner_->Size(); }
    size_t Read(char* into, size_t room) override {
        owner_.Enter(FileCall::Read, path_);
        return inner_->Read(into, room);
    }
    bool ReadsAtOffsets() const override { return inner_->ReadsAtOffsets(); }
    size_t ReadAt(uint64_t offset, char* into, size_t room) override {
        owner_.Enter(FileCall::Read, path_);
        return inner_->ReadAt(offset, into, room);
    }

private:
    FaultInjectingFileSystem& owner_;
    std::unique_ptr<rtl::ReadableFile> inner_;
    std::string path_;
};

// Its calls are logged under the inner file's own path, not under the path passed to
// CreateTemporaryBeside. A fault set by path on Append, Flush or Close has to name that inner
// path.
class LoggedWritableFile final : public rtl::WritableFile {
public:
    LoggedWritableFile(FaultInjectingFileSystem& owner, std::unique_ptr<rtl::WritableFile> inner)
        : owner_(owner), inner_(std::move(inner)) {}
    const std::string& Path() const override { return inner_->Path(); }
    // A fault strikes before the real call: the inner file stays open until
    // this one is destroyed, as a real file whose call failed would.
    void Append(std::string_view bytes) override {
        owner_.Enter(FileCall::Append, Path());
        inner_->Append(bytes);
    }
    void Flush() override {
        owner_.Enter(FileCall::Flush, Path());
        inner_->Flush();
    }
    void Close() override {
        owner_.Enter(FileCall::Close, Path());
        inner_->Close();
    }

private:
    FaultInjectingFileSystem& owner_;
    std::unique_ptr<rtl::WritableFile> inner_;
};

}  // namespace

// The words complete the message "Cannot ... "path"." built in Enter, so each must read as a verb
// phrase there.
const char* NameOf(FileCall call) {
    switch (call) {
        case FileCall::Probe: return "probe";
        case FileCall::CreateFolder: return "create folder";
        case FileCall::Open: return "open";
        case FileCall::Read: return "read";
        case FileCall::CreateTemporary: return "create temporary";
        case FileCall::Append: return "append";
        case FileCall::Flush: return "flush";
        case FileCall::Close: return "close";
        case FileCall::MoveOver: return "move over";
        case FileCall::SyncFolder: return "sync folder";
        case FileCall::Remove: return "remove";
        case FileCall::ResolveLinks: return "resolve links";
        case FileCall::CheckWritable: return "check writable";
    }
    return "?";
}

// Gives the system's own wording for the fault, so that injected errors carry the text a real one
// would. Any fault other than DiskFull is reported as an input/output error.
std::string FaultInjectingFileSystem::SystemTextOf(Fault fault) {
#ifdef _WIN32
    char* buffer = nullptr;
    const DWORD code = fault == Fault::DiskFull ? ERROR_DISK_FULL : ERROR_IO_DEVICE;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the
    // pointer argument, hence the cast; LocalFree must release it. IGNORE_INSERTS keeps
    // placeholders in the message from being filled from arguments that are not passed.
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length ? std::string(buffer, length) : rtl::Format("System error code %lu", code);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
#else
    return std::strerror(fault == Fault::DiskFull ? ENOSPC : EIO);
#endif
}

// Counts from the next call on, starting at 1 and across all kinds and paths: with n = 3 two calls
// pass and the third fails.
void FaultInjectingFileSystem::FailCall(int n, Fault fault, Persistence persistence) {
    arming_ = Arming::NthCall;
    callsUntilFault_ = n;
    fault_ = fault;
    persistence_ = persistence;
}

// Every matching call fails until Disarm or another arming; persistence plays no part here. The
// path is compared as exact text, so another spelling of the same file does not match.
void FaultInjectingFileSystem::FailCallsOn(FileCall call, const std::string& path, Fault fault) {
    arming_ = Arming::OnPath;
    failingCall_ = call;
    failingPath_ = path;
    fault_ = fault;
}

void FaultInjectingFileSystem::Disarm() { arming_ = Arming::Off; }

void FaultInjectingFileSystem::Enter(FileCall call, const std::string& path) {
    // Held while the log and the countdown change, and released before the inner call runs, also
    // when this throws.
    const std::lock_guard<std::mutex> lock(entering_);
    // Logged before the decision, so a call that fails appears in the log too.
    calls_.push_back({call, path});
    bool fails = false;
    switch (arming_) {
        case Arming::Off: break;
        case Arming::NthCall:
            // With 2 left, this call brings it to 1 and passes; the next brings it to 0 and fails,
            // and its kind is remembered. Unless the fault is Once, the count stays at 0 and later
            // calls of that kind fail on any path, while other kinds pass.
            if (callsUntilFault_ > 0 && --callsUntilFault_ == 0) {
                fails = true;
                failingCall_ = call;
                if (persistence_ == Persistence::Once) arming_ = Arming::Off;
            } else if (callsUntilFault_ == 0) {
                fails = call == failingCall_;
            }
            break;
        case Arming::OnPath: fails = call == failingCall_ && path == failingPath_; break;
    }
    if (!fails) return;
    const std::string text = SystemTextOf(fault_);
    const std::string message = rtl::Format("Cannot %s \"%s\". %s", NameOf(call), path.c_str(), text.c_str());
    if (IsReading(call)) throw rtl::EFOpenError(message, path, text);
    throw rtl::EFCreateError(message, path, text);
}

rtl::PathKind FaultInjectingFileSystem::Probe(const std::string& path) {
    Enter(FileCall::Probe, path);
    return inner_.Probe(path);
}

void FaultInjectingFileSystem::CreateFolder(const std::string& path) {
    Enter(FileCall::CreateFolder, path);
    inner_.CreateFolder(path);
}

std::unique_ptr<rtl::ReadableFile> FaultInjectingFileSystem::OpenForReading(const std::string& path) {
    Enter(FileCall::Open, path);
    return std::make_unique<LoggedReadableFile>(*this, inner_.OpenForReading(path), path);
}

std::unique_ptr<rtl::WritableFile> FaultInjectingFileSystem::CreateTemporaryBeside(const std::string& path) {
    // Logged under the path the temporary is created beside, as its own path is not known until
    // the inner call returns.
    Enter(FileCall::CreateTemporary, path);
    return std::make_unique<LoggedWritableFile>(*this, inner_.CreateTemporaryBeside(path));
}

void FaultInjectingFileSystem::MoveOver(const std::string& source, const std::string& target) {
    // Only the target is logged and matched; a fault set on the source path does not strike here.
    Enter(FileCall::MoveOver, target);
    inner_.MoveOver(source, target);
}

void FaultInjectingFileSystem::SyncFolder(const std::string& folder) {
    Enter(FileCall::SyncFolder, folder);
    inner_.SyncFolder(folder);
}

void FaultInjectingFileSystem::Remove(const std::string& path) {
    Enter(FileCall::Remove, path);
    inner_.Remove(path);
}

std::string FaultInjectingFileSystem::ResolveLinks(const std::string& path) {
    Enter(FileCall::ResolveLinks, path);
    return inner_.ResolveLinks(path);
}

void FaultInjectingFileSystem::CheckWritable(const std::string& path) {
    Enter(FileCall::CheckWritable, path);
    inner_.CheckWritable(path);
}

}  // namespace test
