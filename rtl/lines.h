#pragma once
// Splitting text into lines and the text-line list.
//
// A text is split at CR LF, at a lone CR and at a lone LF; a NUL byte ends the
// text. A line break at the very end makes no extra empty line.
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
};

// The text up to its first NUL byte.
std::string_view TextBeforeNul(std::string_view text);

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
