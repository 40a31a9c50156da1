#include "ui/win32/wide_text.h"

#include <windows.h>

#include <climits>

namespace ui::win32 {

namespace {
// Bytes that are not valid in the source encoding become U+FFFD (UTF-8) or
// the code page's default character; a text is always shown, never refused.
std::wstring Widen(UINT codePage, std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}
}  // namespace

std::wstring WideFromUtf8(std::string_view text) { return Widen(CP_UTF8, text); }
std::wstring WideFromAnsi(std::string_view text) { return Widen(CP_ACP, text); }

std::wstring WideText(const DisplayText& text) {
    std::wstring wide;
    for (const DisplayText::Piece& piece : text.Pieces()) {
        wide += piece.encoding == DisplayText::Encoding::Utf8 ? WideFromUtf8(piece.bytes) : WideFromAnsi(piece.bytes);
    }
    return wide;
}

}  // namespace ui::win32
