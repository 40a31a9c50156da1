// Splitting a text into lines, and the text-line list.
#include "rtl/lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "rtl/byte_search.h"
#include "rtl/compiler.h"
#include "rtl/file_operations.h"

namespace rtl {

namespace {

// One bit for each CR or LF among the 64 bytes at text (all of them there).
uint64_t BreaksIn64(const char* text) { return EitherByteIn64(text, '\r', '\n'); }

}  // namespace

size_t FindLineBreak(const char* text, size_t from, size_t size) {
    // A line of a wide table is a hundred bytes or more: 64 at a time, the
    // last ones 16 at a time.
    size_t p = from;
    for (; p + 64 <= size; p += 64) {
        if (const uint64_t breaks = BreaksIn64(text + p)) return p + static_cast<size_t>(std::countr_zero(breaks));
    }
    return FindEitherByte(text, p, size, '\r', '\n');
}

LineCursor::LineCursor(std::string_view text) : text_(text) {
    if (text_.size() >= 64) breaks_ = BreaksIn64(text_.data());
}

bool LineCursor::Next(std::string_view& line) {
    const size_t size = text_.size();
    if (position_ >= size) return false;
    const char* const data = text_.data();
    size_t end;
    for (;;) {
        if (window_ + 64 > size) {
            // The last bytes, fewer than 64: through FindLineBreak.
            end = FindLineBreak(data, std::max(position_, window_), size);
            break;
        }
        if (breaks_) {
            end = window_ + static_cast<size_t>(std::countr_zero(breaks_));
            break;
        }
        window_ += 64;
        if (window_ + 64 <= size) {
            // Asked for well ahead: on some machines the processor's own
            // look-ahead leaves a large text's scan waiting for memory.
            RTL_PREFETCH(data + window_ + 1024);
            breaks_ = BreaksIn64(data + window_);
            // A CR LF pair may straddle the windows: its LF is passed already.
            if (position_ > window_) {
                const size_t passed = position_ - window_;
                breaks_ = passed >= 64 ? 0 : breaks_ & ~((uint64_t{1} << passed) - 1);
            }
        }
    }
    line = text_.substr(position_, end - position_);
    position_ = PastLineBreak(data, end, size);
    // Forget the breaks the cursor has passed (one or two).
    while (breaks_ && window_ + static_cast<size_t>(std::countr_zero(breaks_)) < position_) breaks_ &= breaks_ - 1;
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
