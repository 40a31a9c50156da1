// The walk over ANSI characters, the same on every backend; which bytes lead
// a double-byte character is the backend's (IsLeadByte).
#include "rtl/ansi_text.h"

#include "rtl/file_system.h"
#include "rtl/utf8_text.h"

namespace rtl {

std::size_t AnsiCharacterLength(std::string_view text, std::size_t position) {
    return IsLeadByte(static_cast<unsigned char>(text[position])) && position + 1 < text.size() ? 2 : 1;
}

std::size_t AnsiFileNameStart(std::string_view path) {
    // From the front, so that a trail byte is always seen as the second half
    // of its character.
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); i += AnsiCharacterLength(path, i)) {
        const char c = path[i];
        if (c == '\\' || c == ':' || c == kPathDelim) start = i + 1;
    }
    return start;
}

std::optional<std::string> AnsiFromUtf8(std::string_view utf8, std::size_t& stopsAt) {
    std::string ansi;
    ansi.reserve(utf8.size());
    std::size_t position = 0;
    while (position < utf8.size()) {
        const std::size_t length = Utf8CharacterLength(utf8, position);
        bool converted = false;
        if (length == 1) {
            // ASCII reads the same in every ANSI code page.
            ansi += utf8[position];
            converted = true;
        } else if (length > 1) {
            converted = AppendAnsiFormOf(utf8.substr(position, length), ansi);
        }
        if (!converted) {
            stopsAt = position;
            return std::nullopt;
        }
        position += length;
    }
    return ansi;
}

}  // namespace rtl
