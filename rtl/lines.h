#pragma once
// Splitting text into lines and the text-line list.
//
// A text is split at CR LF, at a lone CR and at a lone LF; a NUL byte ends the
// text. A line break at the very end makes no extra empty line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// Walks the lines of a text without copying them. The text ends where the
// view ends: cut it at its NUL first (TextBeforeNul), once.
class LineCursor {
public:
    explicit LineCursor(std::string_view text);
    // Gives the next line; false once the text is used up.
    bool Next(std::string_view& line);
    // Where the next line begins.
    size_t Position() const { return position_; }

private:
    std::string_view text_;
    size_t position_ = 0;
    // The line breaks (CR or LF) among the 64 bytes from window_ on, one bit
    // each, those before position_ cleared: a large text is looked at 64
    // bytes at a time instead of line by line.
    size_t window_ = 0;
    uint64_t breaks_ = 0;
};

// The text up to its first NUL byte.
std::string_view TextBeforeNul(std::string_view text);

// Where the line that begins at from ends: the first CR or LF at or after
// from, or size.
size_t FindLineBreak(const char* text, size_t from, size_t size);
// Where the line after a line that ends at end begins (a CR LF pair is one
// break).
inline size_t PastLineBreak(const char* text, size_t end, size_t size) {
    if (end >= size) return size;
    return end + (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1);
}

// A list of text lines that can be read from and written to a file.
class TStringList {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines) : lines_(lines) {}

    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int index) const { return lines_[static_cast<size_t>(index)]; }
    std::string& operator[](int index) { return lines_[static_cast<size_t>(index)]; }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Clear() { lines_.clear(); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // Replaces the lines by those of the text.
    void SetText(std::string_view text);
    // Every line followed by CR LF.
    std::string Text() const;

    // Reads the whole file (others may read it meanwhile, not write it).
    void LoadFromFile(const std::string& path);
    // Replaces the file whole with the lines, each followed by CR LF; on
    // failure the earlier file is left as it was.
    void SaveToFile(const std::string& path) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace rtl
