/*
 * Keeps files and folders in one map keyed by the path in KeyOf's spelling, so two spellings of a
 * path reach the same entry. A save starts with CreateTemporaryBeside, which adds an entry marked
 * open and returns a Writer. The Writer appends straight into that entry, and MoveOver refuses to
 * put it under the target's key until the Writer has closed it. A Writer refers back to its file
 * system and must not outlive it. Checks come before changes to the map, so a refused call leaves
 * the entries as they were.
 */
#include "tests/support/in_memory_file_system.h"

#include <algorithm>
#include <cstring>

#include "rtl/exception.h"
#include "rtl/format.h"

namespace test {

namespace {

const char* const kNotFound = "No such file or folder";
const char* const kExists = "It exists already";
const char* const kIsFolder = "It is a folder";
const char* const kInUse = "It is open for writing";
const char* const kAccessDenied = "It is read-only";

// One spelling per path: the platform's delimiter, none at the end.
std::string KeyOf(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    while (path.size() > 1 && path.back() == rtl::kPathDelim) path.pop_back();
    return path;
}

// Whether a path is spelled as its key already.
bool IsKey(const std::string& path) {
#ifdef _WIN32
    if (path.find('/') != std::string::npos) return false;
#endif
    return !(path.size() > 1 && path.back() == rtl::kPathDelim);
}

// The folder part comes back with its delimiter, which KeyOf strips: "/d/a.csv" gives "/d/" and
// then "/d". A bare name gives an empty key, which IsRoot accepts.
std::string ParentKeyOf(const std::string& key) { return KeyOf(rtl::ExtractFilePath(key)); }

// Where every path starts; it needs no making.
bool IsRoot(const std::string& key) {
    // A drive's root such as "C:\" has lost its delimiter in KeyOf, so it is recognised as two
    // characters ending in a colon.
    return key.empty() || key == std::string(1, rtl::kPathDelim) || (key.size() == 2 && key[1] == ':');
}

[[noreturn]] void RaiseOpen(const char* what, const std::string& path, const char* text) {
    throw rtl::EFOpenError(rtl::Format("%s \"%s\". %s", what, path.c_str(), text), path, text);
}

[[noreturn]] void RaiseCreate(const char* what, const std::string& path, const char* text) {
    throw rtl::EFCreateError(rtl::Format("%s \"%s\". %s", what, path.c_str(), text), path, text);
}

class Reader final : public rtl::ReadableFile {
public:
    explicit Reader(std::string content) : content_(std::move(content)) {}
    uint64_t Size() const override { return content_.size(); }
    size_t Read(char* into, size_t room) override {
        // position_ never passes the end, so the subtraction cannot wrap; at the end it gives 0,
        // and so does the read.
        const size_t part = std::min(room, content_.size() - position_);
        std::memcpy(into, content_.data() + position_, part);
        position_ += part;
        return part;
    }
    bool ReadsAtOffsets() const override { return true; }
    size_t ReadAt(uint64_t offset, char* into, size_t room) override {
        // std::string::copy throws for a position beyond the size, so such offsets are answered
        // here. position_ stays untouched, so these reads do not disturb Read.
        if (offset >= content_.size()) return 0;
        return content_.copy(into, room, static_cast<size_t>(offset));
    }

private:
    std::string content_;
    size_t position_ = 0;
};

}  // namespace

class InMemoryFileSystem::Writer final : public rtl::WritableFile {
public:
    Writer(InMemoryFileSystem& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
    // A Writer dropped without Close, as when a save fails, still gives up the mark, so that
    // Remove can delete the file.
    ~Writer() override {
        if (!closed_) Entry().openForWriting = false;
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    const std::string& Path() const override { return path_; }
    void Append(std::string_view bytes) override {
        CheckOpen();
        Entry().content.append(bytes);
    }
    void Flush() override { CheckOpen(); }
    void Close() override {
        if (closed_) return;
        // From here on the file may be moved or deleted, leaving Entry() nothing to find; the flag
        // keeps a second Close and the destructor from looking it up.
        closed_ = true;
        Entry().openForWriting = false;
    }

private:
    // A file open for writing can be neither moved nor deleted: it is there.
    InMemoryFileSystem::Entry& Entry() { return *owner_.Find(path_); }
    void CheckOpen() const {
        if (closed_) RaiseCreate("Cannot write file", path_, "It is closed");
    }

    InMemoryFileSystem& owner_;
    std::string path_;
    bool closed_ = false;
};

void InMemoryFileSystem::AddFolder(const std::string& path) { entries_[KeyOf(path)].folder = true; }

// Replaces the whole entry, so a read-only mark on an earlier file of that name is gone. The
// parent folder is neither checked nor added.
void InMemoryFileSystem::AddFile(const std::string& path, const std::string& content) {
    entries_[KeyOf(path)] = Entry{false, content, false};
}

void InMemoryFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
    Entry* entry = Find(path);
    if (entry) entry->readOnly = readOnly;
}

void InMemoryFileSystem::CheckWritable(const std::string& path) {
    const Entry* entry = Find(path);
    if (entry && (entry->folder || entry->readOnly)) RaiseCreate("Cannot write file", path, kAccessDenied);
}

std::map<std::string, std::string> InMemoryFileSystem::EntriesIn(const std::string& folder) const {
    std::map<std::string, std::string> found;
    const std::string key = KeyOf(folder);
    for (const auto& [path, entry] : entries_) {
        // Only direct children match: for "/d", "/d/a.csv" is listed and "/d/e/b.csv" is not. The
        // root's parent key is the root itself, hence the first test.
        if (path != key && ParentKeyOf(path) == key) {
            found[path.substr(rtl::ExtractFilePath(path).size())] = entry.folder ? "<folder>" : entry.content;
        }
    }
    return found;
}

InMemoryFileSystem::Entry* InMemoryFileSystem::Find(const std::string& path) {
    // A save looks its file up at every piece it writes: a path spelled as
    // its key is looked up as it is, without a copy.
    const auto found = IsKey(path) ? entries_.find(path) : entries_.find(KeyOf(path));
    return found == entries_.end() ? nullptr : &found->second;
}

void InMemoryFileSystem::RequireParent(const std::string& path, bool creating) {
    const std::string parent = ParentKeyOf(KeyOf(path));
    // Roots need no entry in the map, so they must pass before the lookup, which could find
    // nothing.
    if (IsRoot(parent)) return;
    const Entry* folder = Find(parent);
    if (folder == nullptr || !folder->folder) {
        RaiseCreate(creating ? "Cannot create" : "Cannot replace", path, kNotFound);
    }
}

rtl::PathKind InMemoryFileSystem::Probe(const std::string& path) {
    const Entry* entry = Find(path);
    if (entry == nullptr) return rtl::PathKind::Absent;
    return entry->folder ? rtl::PathKind::Folder : rtl::PathKind::File;
}

void InMemoryFileSystem::CreateFolder(const std::string& path) {
    if (Find(path) != nullptr) RaiseCreate("Cannot create folder", path, kExists);
    RequireParent(path, true);
    AddFolder(path);
}

std::unique_ptr<rtl::ReadableFile> InMemoryFileSystem::OpenForReading(const std::string& path) {
    const Entry* entry = Find(path);
    if (entry == nullptr) RaiseOpen("Cannot open file", path, kNotFound);
    if (entry->folder) RaiseOpen("Cannot open file", path, kIsFolder);
    return std::make_unique<Reader>(entry->content);
}

std::unique_ptr<rtl::WritableFile> InMemoryFileSystem::CreateTemporaryBeside(const std::string& path) {
    RequireParent(path, true);
    // The counter is never reset, so two saves of "/d/a.csv" get different names, such as
    // "/d/a.csv.1.tmp" and "/d/a.csv.2.tmp".
    const std::string name = KeyOf(path) + rtl::Format(".%d.tmp", ++temporaryFilesMade_);
    // It takes the permissions of the file it is to replace.
    const Entry* replaced = Find(path);
    entries_[name] = Entry{false, std::string(), true, replaced && !replaced->folder && replaced->readOnly};
    return std::make_unique<Writer>(*this, name);
}

void InMemoryFileSystem::MoveOver(const std::string& source, const std::string& target) {
    Entry* moved = Find(source);
    if (moved == nullptr) RaiseCreate("Cannot replace file", target, kNotFound);
    if (moved->folder) RaiseCreate("Cannot replace file", target, kIsFolder);
    if (moved->openForWriting) RaiseCreate("Cannot replace file", target, kInUse);
    const Entry* replaced = Find(target);
    if (replaced != nullptr && replaced->folder) RaiseCreate("Cannot replace file", target, kIsFolder);
    if (replaced != nullptr && replaced->openForWriting) RaiseCreate("Cannot replace file", target, kInUse);
    RequireParent(target, false);
    // Copied out first, because the erase destroys what moved points to; this also keeps a move
    // onto the same path from losing the file. The read-only mark set in CreateTemporaryBeside
    // travels along, while the replaced entry is overwritten whole.
    Entry entry = *moved;
    entries_.erase(KeyOf(source));
    entries_[KeyOf(target)] = std::move(entry);
}

void InMemoryFileSystem::SyncFolder(const std::string& folder) {
    const std::string key = KeyOf(folder);
    // Nothing is buffered, so the folder's existence is all there is to check, and a root may have
    // no entry.
    if (IsRoot(key)) return;
    const Entry* entry = Find(key);
    if (entry == nullptr || !entry->folder) RaiseCreate("Cannot sync folder", folder, kNotFound);
}

void InMemoryFileSystem::Remove(const std::string& path) {
    const Entry* entry = Find(path);
    if (entry == nullptr) RaiseCreate("Cannot delete file", path, kNotFound);
    if (entry->folder) RaiseCreate("Cannot delete file", path, kIsFolder);
    if (entry->openForWriting) RaiseCreate("Cannot delete file", path, kInUse);
    entries_.erase(KeyOf(path));
}

}  // namespace test
