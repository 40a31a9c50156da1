// Windows backend of the ANSI character rules: the process's ANSI code page.
#include <windows.h>

#include "rtl/ansi_text.h"

namespace rtl {

bool IsLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

// CharUpperBuffA and CharLowerBuffA work on the ANSI code page in place and
// keep the length; they stop at nothing, so embedded zero bytes are harmless.
std::string AnsiUpperCase(std::string_view text) {
    std::string upper(text);
    if (!upper.empty()) CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

std::string AnsiLowerCase(std::string_view text) {
    std::string lower(text);
    if (!lower.empty()) CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

std::string Utf8FromAnsi(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    const int utf8Size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(utf8Size), '\0');
    if (utf8Size > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), utf8Size, nullptr, nullptr);
    return utf8;
}

}  // namespace rtl
