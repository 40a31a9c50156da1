#pragma once
// Conversions between the UTF-16 texts of the Windows API and the UTF-8 texts
// of the suite's logs and expectations.
#include <string>
#include <string_view>

namespace e2e {

std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);
// Bytes in the given code page (e.g. 932 for Shift-JIS) to UTF-16.
std::wstring WideFromCodePage(std::string_view bytes, unsigned code_page);
// UTF-16 to bytes in the given code page; fails when a character has no form there.
std::string CodePageFromWide(std::wstring_view text, unsigned code_page);

}  // namespace e2e
