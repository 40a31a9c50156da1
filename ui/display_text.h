#pragma once
// A text meant for a person to read, which remembers where each piece of it
// came from, because the two sources are encoded differently:
//   - the program's own texts are UTF-8, as written in the source files;
//   - texts read from the list file (and the names the system hands out in
//     its ANSI forms, such as the module file name) are bytes of the
//     system's ANSI code page.
// Pieces of both kinds can be joined; each piece is converted from its own
// encoding only when the text is shown (on Windows: to UTF-16, from CP_UTF8
// or CP_ACP). So a Japanese application name from a Shift-JIS list and the
// program's Japanese wording show correctly side by side, whatever the
// system code page is.
//
// Texts compare equal when they read the same bytes with the same origin:
// an ANSI name followed by a UTF-8 suffix equals AnsiText(name) +
// Utf8Text(suffix), however it was put together.
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class DisplayText {
public:
    enum class Encoding { Utf8, Ansi };
    struct Piece {
        Encoding encoding;
        std::string bytes;
        bool operator==(const Piece&) const = default;
    };

    DisplayText() = default;
    static DisplayText FromUtf8(std::string_view text);
    static DisplayText FromAnsi(std::string_view text);

    // The text as UTF-8 pattern with "%s" filled by the arguments in order
    // ("%%" is a single percent sign). An argument is never read as a
    // pattern itself, so a name holding "%s" is shown as it is. Raises
    // rtl::EConvertError when the pattern asks for more arguments than given,
    // or holds a conversion other than %s and %%.
    static DisplayText Format(std::string_view utf8Pattern, std::initializer_list<DisplayText> arguments);

    // Never holds an empty piece, nor two neighbours of the same encoding.
    const std::vector<Piece>& Pieces() const { return pieces_; }
    bool Empty() const { return pieces_.empty(); }

    DisplayText& operator+=(const DisplayText& other);
    friend DisplayText operator+(DisplayText left, const DisplayText& right) { return left += right; }
    bool operator==(const DisplayText&) const = default;

private:
    void Append(Encoding encoding, std::string_view bytes);

    std::vector<Piece> pieces_;
};

inline DisplayText Utf8Text(std::string_view text) { return DisplayText::FromUtf8(text); }
inline DisplayText AnsiText(std::string_view text) { return DisplayText::FromAnsi(text); }

// The text in UTF-8, each ANSI piece converted from the system's code page:
// for output that is no window of the program's (a record, a log).
std::string Utf8Of(const DisplayText& text);

// For test output: utf8"..." + ansi"..." (bytes outside printable ASCII as
// \xNN escapes in ANSI pieces, UTF-8 pieces as they are).
std::ostream& operator<<(std::ostream& out, const DisplayText& text);

}  // namespace ui
