// Texts of two encodings joined, formatted and converted for output.
#include "ui/display_text.h"

#include <ostream>

#include "rtl/ansi_text.h"
#include "rtl/exception.h"

namespace ui {

// Builds texts as a list of byte runs, each tagged with its encoding, and turns them into output.
// The factories, joining and formatting all add their bytes through Append, which keeps the list
// in one canonical form; the defaulted equality depends on that. Bytes change encoding only in
// Utf8Of, while the stream operator prints them as stored.
DisplayText DisplayText::FromUtf8(std::string_view text) {
    DisplayText result;
    result.Append(Encoding::Utf8, text);
    return result;
}

DisplayText DisplayText::FromAnsi(std::string_view text) {
    DisplayText result;
    result.Append(Encoding::Ansi, text);
    return result;
}

void DisplayText::Append(Encoding encoding, std::string_view bytes) {
    // Lets Format pass zero-length literals freely, and keeps Empty() true for a text made from
    // nothing.
    if (bytes.empty()) return;
    // Merging makes the result independent of how it was joined: UTF-8 "ab" then "c" is one piece
    // "abc".
    if (!pieces_.empty() && pieces_.back().encoding == encoding) {
        pieces_.back().bytes.append(bytes);
    } else {
        pieces_.push_back(Piece{encoding, std::string(bytes)});
    }
}

DisplayText& DisplayText::operator+=(const DisplayText& other) {
    // Copy first: other may be *this.
    const std::vector<Piece> appended = other.pieces_;
    for (const Piece& piece : appended) Append(piece.encoding, piece.bytes);
    return *this;
}

// Pattern "a%s%%" with ANSI "n" flushes "a" at index 1, adds the argument, resumes at 3 and adds
// "%": three pieces. Arguments left over are ignored.
DisplayText DisplayText::Format(std::string_view utf8Pattern, std::initializer_list<DisplayText> arguments) {
    DisplayText result;
    auto nextArgument = arguments.begin();
    size_t literalStart = 0;
    size_t position = 0;
    while (position < utf8Pattern.size()) {
        if (utf8Pattern[position] != '%') {
            ++position;
            continue;
        }
        result.Append(Encoding::Utf8, utf8Pattern.substr(literalStart, position - literalStart));
        // A percent sign ending the pattern yields '\0' here and so raises.
        const char conversion = position + 1 < utf8Pattern.size() ? utf8Pattern[position + 1] : '\0';
        if (conversion == '%') {
            result.Append(Encoding::Utf8, "%");
        } else if (conversion == 's' && nextArgument != arguments.end()) {
            result += *nextArgument++;
        } else {
            throw rtl::EConvertError("Format '" + std::string(utf8Pattern) + "' invalid or incompatible with argument");
        }
        position += 2;
        literalStart = position;
    }
    result.Append(Encoding::Utf8, utf8Pattern.substr(literalStart));
    return result;
}

std::string Utf8Of(const DisplayText& text) {
    std::string utf8;
    for (const DisplayText::Piece& piece : text.Pieces()) {
        utf8 += piece.encoding == DisplayText::Encoding::Utf8 ? piece.bytes : rtl::Utf8FromAnsi(piece.bytes);
    }
    return utf8;
}

std::ostream& operator<<(std::ostream& out, const DisplayText& text) {
    if (text.Empty()) return out << "utf8\"\"";
    const char* separator = "";
    for (const DisplayText::Piece& piece : text.Pieces()) {
        out << separator;
        separator = " + ";
        if (piece.encoding == DisplayText::Encoding::Utf8) {
            out << "utf8\"" << piece.bytes << '"';
            continue;
        }
        out << "ansi\"";
        static const char digits[] = "0123456789ABCDEF";
        for (const char c : piece.bytes) {
            // A plain char may be signed; a negative value would index digits out of range.
            const auto byte = static_cast<unsigned char>(c);
            // The backslash is escaped too, as \x5C, so a printed "\x" always starts an escape.
            if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
                out << c;
            } else {
                out << "\\x" << digits[byte >> 4] << digits[byte & 15];
            }
        }
        out << '"';
    }
    return out;
}

}  // namespace ui
