#include "tests/e2e/support/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace e2e {

std::optional<std::string> FileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    if (!file) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace e2e
