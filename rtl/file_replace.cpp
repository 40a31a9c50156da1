// Replacing a file whole through a temporary file, and copying that way.
#include <vector>

#include "rtl/exception.h"
#include "rtl/file_operations.h"
#include "rtl/format.h"

namespace rtl {

namespace {

// The temporary file of a replacing write until it has taken the target's
// place; given up (closed and deleted) if it never does.
class PendingFile {
public:
    explicit PendingFile(FileSystem& fileSystem) : fileSystem_(fileSystem) {}
    ~PendingFile() { GiveUp(); }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    WritableFile& Create(const std::string& beside) {
        file_ = fileSystem_.CreateTemporaryBeside(beside);
        path_ = file_->Path();
        return *file_;
    }
    // Closes it; from then on it is only a name.
    void Close() {
        file_->Close();
        file_.reset();
    }
    void MoveOver(const std::string& target) {
        fileSystem_.MoveOver(path_, target);
        path_.clear();
    }

private:
    // Best effort: the error that made the write give up is the one to
    // report, not a failure to tidy up after it.
    void GiveUp() noexcept {
        if (file_) {
            try {
                file_->Close();
            } catch (const Exception&) {
            }
            // Released before the delete: an open file cannot be deleted on
            // Windows.
            file_.reset();
        }
        if (!path_.empty()) {
            try {
                fileSystem_.Remove(path_);
            } catch (const Exception&) {
            }
        }
    }

    FileSystem& fileSystem_;
    std::unique_ptr<WritableFile> file_;
    std::string path_;
};

}  // namespace

void WriteFileReplacing(FileSystem& fileSystem, const std::string& path, const ContentWriter& writeContent) {
    try {
        PendingFile pending(fileSystem);
        // Through a link, the file it leads to is replaced where it lies and
        // the link stays: a temporary file beside the link could not take
        // the target's place in one step, and would replace the link.
        const std::string target = fileSystem.ResolveLinks(path);
        // A file that is not to be written is not replaced either, though its
        // folder would let a new file take its place.
        fileSystem.CheckWritable(target);
        WritableFile& file = pending.Create(target);
        writeContent(file);
        file.Flush();
        pending.Close();
        pending.MoveOver(target);
        // The rename lives in the folder: until the folder is on the disk, a
        // power loss can bring the old file back after a reported success.
        const std::string folder = ExtractFilePath(target);
        fileSystem.SyncFolder(folder.empty() ? std::string(".") : folder);
    } catch (const EFileError& error) {
        const std::string& cause = error.SystemText().empty() ? error.Message() : error.SystemText();
        throw EFCreateError(Format("Cannot create file \"%s\". %s", path.c_str(), cause.c_str()), path, cause);
    }
}

void FileSystem::CheckWritable(const std::string&) {}

void CheckReplaceable(FileSystem& fileSystem, const std::string& path) {
    try {
        fileSystem.CheckWritable(fileSystem.ResolveLinks(path));
    } catch (const EFileError& error) {
        const std::string& cause = error.SystemText().empty() ? error.Message() : error.SystemText();
        throw EFCreateError(Format("Cannot create file \"%s\". %s", path.c_str(), cause.c_str()), path, cause);
    }
}

void WriteFileReplacing(FileSystem& fileSystem, const std::string& path, std::string_view content) {
    WriteFileReplacing(fileSystem, path, [content](WritableFile& file) { file.Append(content); });
}

void CopyFileReplacing(FileSystem& fileSystem, const std::string& source, const std::string& target) {
    WriteFileReplacing(fileSystem, target, [&fileSystem, &source](WritableFile& file) {
        const std::unique_ptr<ReadableFile> input = fileSystem.OpenForReading(source);
        std::vector<char> part(size_t{1} << 16);
        for (;;) {
            const size_t got = input->Read(part.data(), part.size());
            if (got == 0) break;
            file.Append(std::string_view(part.data(), got));
        }
    });
}

}  // namespace rtl
