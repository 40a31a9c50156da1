#pragma once
// Reading a whole file as it lies on the disk.
#include <optional>
#include <string>

namespace e2e {

// Every byte of the file at path; nothing when it cannot be opened.
std::optional<std::string> FileBytes(const std::wstring& path);

}  // namespace e2e
