#include "rtl/lines.h"

#include <cstring>

#include "rtl/file_system.h"

namespace rtl {

LineCursor::LineCursor(std::string_view text) : text_(TextBeforeNul(text)) {}

bool LineCursor::Next(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    const char* begin = text_.data() + position_;
    const size_t rest = text_.size() - position_;
    // memchr runs far faster than a byte loop on long texts; a lone CR is rare,
    // so look for LF first and only then check for an earlier CR.
    const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', rest));
    const size_t lfOffset = lf ? static_cast<size_t>(lf - begin) : rest;
    const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', lfOffset));
    if (cr) {
        const size_t crOffset = static_cast<size_t>(cr - begin);
        line = std::string_view(begin, crOffset);
        position_ += crOffset + 1;
        if (position_ < text_.size() && text_[position_] == '\n') ++position_;
        return true;
    }
    line = std::string_view(begin, lfOffset);
    position_ += lfOffset + (lf ? 1 : 0);
    return true;
}

std::string_view TextBeforeNul(std::string_view text) {
    const auto* nul = static_cast<const char*>(std::memchr(text.data(), '\0', text.size()));
    return nul ? text.substr(0, static_cast<size_t>(nul - text.data())) : text;
}

void TStringList::SetText(std::string_view text) {
    lines_.clear();
    LineCursor cursor(text);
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

void TStringList::LoadFromFile(const std::string& path) { SetText(ReadFileText(path)); }

void TStringList::SaveToFile(const std::string& path) const { WriteFileReplacing(path, Text()); }

}  // namespace rtl
