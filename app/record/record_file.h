#pragma once
// The file that keeps the record of every run, for an administrator who
// looks after an unattended run: the same lines as the debug output, each
// run's appended to those before. It lies in the folder that the system
// gives the account for temporary files (for the system account one that
// users cannot write, where the system has one), named like the program
// with the extension ".log": appcloser.log for appcloser.exe. It is kept
// bounded: a run that finds it past kRecordFileLimit renames it to the
// older record, "appcloser.log.1" (replacing one), and begins a new file.
// A name at which something other than a plain file of one name lies (a
// link, a hard link, a folder) is never written through: the run then
// keeps no file, and says so in the debug output.
#include <cstdint>
#include <optional>
#include <string>

#include "sys/append_file.h"

namespace app {

// The size past which a run begins a new record file, in bytes.
inline constexpr std::uint64_t kRecordFileLimit = 1024 * 1024;

// The record file of the program at programPath (its ANSI module path), in
// UTF-8; nothing when the system gives no temporary folder.
std::optional<std::string> RecordFilePathOf(const std::string& programPath);
// The closer's record file, for a program beside it (the checker).
std::optional<std::string> CloserRecordFilePath(const std::string& programPath);
// Where a full record file goes: the path followed by ".1".
std::string OlderRecordFilePath(const std::string& path);

struct OpenedRecordFile {
    std::string path;  // empty when there is no temporary folder
    sys::AppendFile file;
    // Why the file could not be opened, in words; empty when it is open.
    std::string problem;
    // What else a reader should know of an open file (it was full and could
    // not be begun anew); empty mostly.
    std::string note;
};

// Opens the running program's record file for this run, begun anew when it
// was past the limit.
OpenedRecordFile OpenRecordFile();

}  // namespace app
