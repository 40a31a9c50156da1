#pragma once
// A file system for tests: wraps another one, records every primitive call
// (with the file it was about) and can make a chosen call fail the way a
// backend fails, with a full disk or an I/O error.
#include <mutex>
#include <string>
#include <vector>

#include "rtl/file_system.h"

namespace test {

enum class FileCall {
    Probe,
    CreateFolder,
    Open,
    Read,
    CreateTemporary,
    Append,
    Flush,
    Close,
    MoveOver,
    SyncFolder,
    Remove,
    ResolveLinks,
    CheckWritable,
};
const char* NameOf(FileCall call);

enum class Fault { DiskFull, IoError };

// Once: only the chosen call fails. Persistent: the chosen call and every
// later call of the same primitive fail, as a full disk keeps refusing
// appends; the other primitives still work, so the clean-up after a failure
// can be seen to leave nothing behind.
enum class Persistence { Once, Persistent };

struct LoggedCall {
    FileCall call;
    std::string path;  // for a move: the target
};

class FaultInjectingFileSystem final : public rtl::FileSystem {
public:
    explicit FaultInjectingFileSystem(rtl::FileSystem& inner) : inner_(inner) {}

    // Fails the nth call (from 1) counted from now.
    void FailCall(int n, Fault fault, Persistence persistence);
    // Fails every call of that primitive about that path.
    void FailCallsOn(FileCall call, const std::string& path, Fault fault);
    void Disarm();
    // The calls made so far, and forgetting them.
    const std::vector<LoggedCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // The system's text of a fault, as the backend would report it.
    static std::string SystemTextOf(Fault fault);

    rtl::PathKind Probe(const std::string& path) override;
    void CreateFolder(const std::string& path) override;
    std::unique_ptr<rtl::ReadableFile> OpenForReading(const std::string& path) override;
    std::unique_ptr<rtl::WritableFile> CreateTemporaryBeside(const std::string& path) override;
    void MoveOver(const std::string& source, const std::string& target) override;
    void SyncFolder(const std::string& folder) override;
    void Remove(const std::string& path) override;
    std::string ResolveLinks(const std::string& path) override;
    void CheckWritable(const std::string& path) override;

    // Records the call and raises the armed fault when it is due; a file's
    // reads may come from several threads at once.
    void Enter(FileCall call, const std::string& path);

private:
    enum class Arming { Off, NthCall, OnPath };

    rtl::FileSystem& inner_;
    std::mutex entering_;
    std::vector<LoggedCall> calls_;
    Arming arming_ = Arming::Off;
    Fault fault_ = Fault::IoError;
    Persistence persistence_ = Persistence::Once;
    int callsUntilFault_ = 0;
    // The primitive and path that fail.
    FileCall failingCall_ = FileCall::Probe;
    std::string failingPath_;
};

}  // namespace test
