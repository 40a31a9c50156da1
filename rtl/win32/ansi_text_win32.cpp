// Windows backend of the ANSI character rules: the process's ANSI code page.
#include <windows.h>

#include "rtl/ansi_text.h"
#include "rtl/win32/wide_text_win32.h"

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

std::string Utf8FromAnsi(std::string_view text) { return Utf8FromWide(WideFromCodePage(CP_ACP, text)); }

}  // namespace rtl
