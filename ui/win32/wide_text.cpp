// The UI's texts in UTF-16, each piece from its own encoding.
#include "ui/win32/wide_text.h"

#include <windows.h>

#include "rtl/win32/wide_text_win32.h"

namespace ui::win32 {

std::wstring WideFromUtf8(std::string_view text) { return rtl::WideFromCodePage(CP_UTF8, text); }
std::wstring WideFromAnsi(std::string_view text) { return rtl::WideFromCodePage(CP_ACP, text); }

std::wstring WideText(const DisplayText& text) {
    std::wstring wide;
    for (const DisplayText::Piece& piece : text.Pieces()) {
        wide += piece.encoding == DisplayText::Encoding::Utf8 ? WideFromUtf8(piece.bytes) : WideFromAnsi(piece.bytes);
    }
    return wide;
}

}  // namespace ui::win32
