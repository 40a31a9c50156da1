#include "rtl/lines.h"

#include <cstring>

#include "rtl/file_operations.h"

namespace rtl {

LineCursor::LineCursor(std::string_view text) : text_(text) {}

bool LineCursor::Next(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    // Lines are short: one plain pass over the bytes beats searching for LF
    // and CR separately with a call each.
    const char* const begin = text_.data() + position_;
    const char* const end = text_.data() + text_.size();
    const char* p = begin;
    while (p != end && *p != '\n' && *p != '\r') ++p;
    line = std::string_view(begin, static_cast<size_t>(p - begin));
    if (p != end && *p == '\r' && p + 1 != end && p[1] == '\n') ++p;
    position_ = static_cast<size_t>(p - text_.data()) + (p != end ? 1 : 0);
    return true;
}

std::string_view TextBeforeNul(std::string_view text) {
    const auto* nul = static_cast<const char*>(std::memchr(text.data(), '\0', text.size()));
    return nul ? text.substr(0, static_cast<size_t>(nul - text.data())) : text;
}

void TStringList::SetText(std::string_view text) {
    lines_.clear();
    LineCursor cursor(TextBeforeNul(text));
    std::string_view line;
    while (cursor.Next(line)) lines_.emplace_back(line);
}

std::string TStringList::Text() const {
    size_t size = 0;
    for (const auto& line : lines_) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TStringList::LoadFromFile(const std::string& path) { SetText(ReadFileText(DefaultFileSystem(), path).View()); }

void TStringList::SaveToFile(const std::string& path) const {
    WriteFileReplacing(DefaultFileSystem(), path, [this](WritableFile& file) {
        for (const auto& line : lines_) {
            file.Append(line);
            file.Append("\r\n");
        }
    });
}

}  // namespace rtl
