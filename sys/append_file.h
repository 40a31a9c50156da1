#pragma once
// A file that a program appends lines to, such as its run's record, in a
// folder that others may also write to (the system's temporary folder).
// Opened so that nothing planted at its name is followed: a symbolic link
// or junction, a second name of another file (a hard link), a folder. A
// program with more rights than the one who planted it would otherwise
// write where that one may not.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// The folder the system gives this account for temporary files, in UTF-8,
// ending in its delimiter: GetTempPath2W where the system has it (it gives
// the system account a folder that users cannot write), else GetTempPathW.
// Nothing when the system gives none.
std::optional<std::string> TemporaryFolder();

enum class AppendRefusal {
    None,
    Link,          // a symbolic link or junction is at the name, or the name leads elsewhere
    SeveralLinks,  // the file has more than one name
    NotAFile,      // a folder or a device is at the name
    Failed,        // the system refused (SystemCode says why)
};

class AppendFile {
public:
    // Opens the file at path (UTF-8) for appending, creating it when there
    // is none. Others may read it and append to it meanwhile.
    static AppendFile Open(const std::string& path);

    // No file: not open.
    AppendFile() = default;
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    ~AppendFile();

    bool IsOpen() const { return handle_ != 0; }
    AppendRefusal Refusal() const { return refusal_; }
    std::uint32_t SystemCode() const { return systemCode_; }
    // The file's size when it was opened.
    std::uint64_t SizeAtOpen() const { return size_; }
    // Appends the bytes at the file's end, after what others appended
    // meanwhile, in one write; false when the system refuses (a full disk).
    bool Append(std::string_view bytes);
    void Close();

private:
    AppendFile(std::uintptr_t handle, AppendRefusal refusal, std::uint32_t systemCode, std::uint64_t size)
        : handle_(handle), refusal_(refusal), systemCode_(systemCode), size_(size) {}

    std::uintptr_t handle_ = 0;
    AppendRefusal refusal_ = AppendRefusal::None;
    std::uint32_t systemCode_ = 0;
    std::uint64_t size_ = 0;
};

// Renames the closed file at from (UTF-8) to to, replacing what is at to (a
// link there is replaced itself, never followed). Nothing on success, else
// the system's code.
std::optional<std::uint32_t> RenameReplacing(const std::string& from, const std::string& to);

}  // namespace sys
