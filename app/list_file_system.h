#pragma once
// The file system the list's tables go through: it hands the table the list
// in the system's ANSI code page whatever encoding its author saved it in
// (app/list_encoding.h), and writes what the table writes back in that
// encoding, so that the hidden sample-row action keeps a UTF-8 list UTF-8.
// Every other call passes to the file system underneath.
#include <optional>

#include "app/list_encoding.h"
#include "rtl/file_system.h"

namespace app {

class ListFileSystem final : public rtl::FileSystem {
public:
    // files must outlive this object.
    explicit ListFileSystem(rtl::FileSystem& files = rtl::DefaultFileSystem()) : files_(files) {}

    // How the file read last was encoded; nothing before the first read.
    std::optional<ListEncoding> Encoding() const { return encoding_; }

    // Reads the whole file and gives its text in the ANSI code page; raises
    // what the read raises and EListEncodingError.
    std::unique_ptr<rtl::ReadableFile> OpenForReading(const std::string& path) override;
    // A file whose text goes to the disk in the encoding the list was read
    // in: it is converted when it is flushed or closed.
    std::unique_ptr<rtl::WritableFile> CreateTemporaryBeside(const std::string& path) override;

    rtl::PathKind Probe(const std::string& path) override { return files_.Probe(path); }
    void CreateFolder(const std::string& path) override { files_.CreateFolder(path); }
    void MoveOver(const std::string& source, const std::string& target) override { files_.MoveOver(source, target); }
    void SyncFolder(const std::string& folder) override { files_.SyncFolder(folder); }
    void Remove(const std::string& path) override { files_.Remove(path); }
    std::string ResolveLinks(const std::string& path) override { return files_.ResolveLinks(path); }

private:
    rtl::FileSystem& files_;
    std::optional<ListEncoding> encoding_;
};

}  // namespace app
