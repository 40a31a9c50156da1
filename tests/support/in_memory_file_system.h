#pragma once
// A file system held in memory, for tests that make hundreds of saves: each
// costs microseconds instead of real disk work (which under Wine is slow).
// It keeps the rules a save depends on, the strictest of both platforms: a
// folder must exist before something is made in it; a name is made, moved
// over or deleted only where the real systems allow it; a file still open
// for writing can be neither moved nor deleted, as on Windows. It has no
// links: every path is its own target.
#include <map>
#include <string>

#include "rtl/file_system.h"

namespace test {

class InMemoryFileSystem final : public rtl::FileSystem {
public:
    // Seeding the contents.
    void AddFolder(const std::string& path);
    void AddFile(const std::string& path, const std::string& content);
    // Marks a file as not to be written (0444, or Windows' read-only
    // attribute): CheckWritable refuses it, and a file that replaces it keeps
    // the mark.
    void SetReadOnly(const std::string& path, bool readOnly = true);
    // The entries directly in a folder: name and content, "<folder>" for a
    // folder. Empty for a folder that does not exist.
    std::map<std::string, std::string> EntriesIn(const std::string& folder) const;

    rtl::PathKind Probe(const std::string& path) override;
    void CreateFolder(const std::string& path) override;
    std::unique_ptr<rtl::ReadableFile> OpenForReading(const std::string& path) override;
    std::unique_ptr<rtl::WritableFile> CreateTemporaryBeside(const std::string& path) override;
    void MoveOver(const std::string& source, const std::string& target) override;
    void SyncFolder(const std::string& folder) override;
    void Remove(const std::string& path) override;
    std::string ResolveLinks(const std::string& path) override { return path; }
    void CheckWritable(const std::string& path) override;

    struct Entry {
        bool folder = false;
        std::string content;
        bool openForWriting = false;
        bool readOnly = false;
    };

private:
    class Writer;

    // The entry at a path, or null.
    Entry* Find(const std::string& path);
    // Raises unless the folder that would hold path exists.
    void RequireParent(const std::string& path, bool creating);

    std::map<std::string, Entry> entries_;
    int temporaryFilesMade_ = 0;
};

}  // namespace test
