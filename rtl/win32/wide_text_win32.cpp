// Byte texts (UTF-8, a code page) to UTF-16 and back.
#include "rtl/win32/wide_text_win32.h"

#include <windows.h>

#include <climits>

namespace rtl {

std::wstring WideFromCodePage(unsigned codePage, std::string_view text) {
    // The conversion functions take an int length and fail on 0, so both cases return before the
    // cast below.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    // Without an output buffer the call only returns the UTF-16 units needed; the second call
    // fills exactly that many, with no terminating zero.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    // Same two passes, this time counting UTF-8 bytes before writing them.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace rtl
