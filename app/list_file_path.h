#pragma once
// Where the program's list lies: beside the executable, named like it.
#include <string>

namespace app {

// The path with its extension replaced by ".dat". The extension begins at the
// last period after the last path delimiter (a backslash, a colon or the
// system's own delimiter: see rtl::AnsiFileNameStart); a name without one
// gets ".dat" appended. The path is bytes of the system's ANSI code page: the
// second byte of a double-byte character is never taken for a delimiter or a
// period.
std::string ListFilePath(const std::string& modulePath);

// The path with its extension replaced by extension (".log"), by the same
// rule.
std::string PathWithExtension(const std::string& path, const char* extension);

// The closer's executable, as the build names it.
inline constexpr const char* kCloserFileName = "appcloser.exe";

// The list of the closer that lies in the same folder as programPath (a
// program beside the closer, such as its checker).
std::string CloserListPathBeside(const std::string& programPath);

}  // namespace app
