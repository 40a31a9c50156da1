#pragma once
// Conversions between the system's UTF-16 and the byte texts the program
// keeps (UTF-8, or a code page such as the ANSI one). Windows build only.
#include <string>
#include <string_view>

namespace rtl {

// Bytes that are not valid in the code page become U+FFFD (UTF-8) or the
// code page's default character: a text always converts, never fails. A
// text longer than the system's conversion functions take gives none.
std::wstring WideFromCodePage(unsigned codePage, std::string_view text);

// UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace rtl
