#pragma once
// File-system access with the target's own semantics: Windows paths and share
// modes in the win32 backend, POSIX in the portable one.
#include <string>

#include "rtl/text_buffer.h"

namespace rtl {

#ifdef _WIN32
inline constexpr char PathDelim = '\\';
#else
inline constexpr char PathDelim = '/';
#endif

bool FileExists(const std::string& path);       // a file, not a folder
bool DirectoryExists(const std::string& path);
// Creates the folder and every missing parent; false when it could not.
bool ForceDirectories(const std::string& path);
std::string GetCurrentDir();

// The full path: completed against the working directory, "." and ".." steps
// resolved.
std::string ExpandFileName(const std::string& path);
// ExpandFileName, then a drive mapped to a network share is replaced by the
// share's UNC name (Windows only; elsewhere the same as ExpandFileName).
std::string ExpandUNCFileName(const std::string& path);

// Reads a whole file; other processes may read it meanwhile but not write it.
// Raises EFOpenError naming the file when it cannot be opened or read.
TextBuffer ReadFileText(const std::string& path);

// Replaces the file with the given content as one step: the content goes to a
// temporary file beside it that then takes the file's place, so a failed
// write never leaves the file truncated or half-written. Raises EFCreateError
// naming the file.
void WriteFileReplacing(const std::string& path, std::string_view content);

// Copies a file over an existing one; false on failure.
bool CopyFileOverwriting(const std::string& from, const std::string& to);
bool DeleteFileIfExists(const std::string& path);

}  // namespace rtl
