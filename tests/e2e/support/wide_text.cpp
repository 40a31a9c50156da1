/*
 * Converts between UTF-16 and UTF-8 or another code page by calling the Windows function twice:
 * first without a buffer to learn the length, then to fill a string of that size. Lengths are
 * passed explicitly, so embedded nulls are kept and no terminator is added.
 */
#include "tests/e2e/support/wide_text.h"

#include <windows.h>

#include <stdexcept>

namespace e2e {
namespace {

std::wstring ToWide(std::string_view bytes, unsigned code_page, DWORD flags) {
    // The Windows call treats a length of zero as an error, but empty text is valid here.
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(code_page, flags, bytes.data(), size, nullptr, 0);
    if (length <= 0) throw std::runtime_error("text is not valid in code page " + std::to_string(code_page));
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(code_page, flags, bytes.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // Without flags an unpaired surrogate becomes U+FFFD instead of an error.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring WideFromUtf8(std::string_view text) { return ToWide(text, CP_UTF8, MB_ERR_INVALID_CHARS); }

std::wstring WideFromCodePage(std::string_view bytes, unsigned code_page) {
    return ToWide(bytes, code_page, MB_ERR_INVALID_CHARS);
}

std::string CodePageFromWide(std::wstring_view text, unsigned code_page) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    BOOL lossy = FALSE;
    // Windows sets lossy when it has to substitute a default character. It rejects this pointer
    // for CP_UTF8, so that code page ends in the exception below.
    const int length = WideCharToMultiByte(code_page, 0, text.data(), size, nullptr, 0, nullptr, &lossy);
    if (length <= 0 || lossy) throw std::runtime_error("text has no form in code page " + std::to_string(code_page));
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(code_page, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace e2e
