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

unsigned AnsiCodePage() { return GetACP(); }

bool AppendAnsiFormOf(std::string_view utf8Character, std::string& ansi) {
    if (GetACP() == CP_UTF8) {
        ansi += utf8Character;
        return true;
    }
    const std::wstring wide = WideFromCodePage(CP_UTF8, utf8Character);
    const int units = static_cast<int>(wide.size());
    char form[8];
    BOOL usedDefault = FALSE;
    const int size =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, form, sizeof form, nullptr, &usedDefault);
    // A form is taken only when it reads back as the same character: no
    // default character, no look-alike.
    if (size <= 0 || usedDefault ||
        WideFromCodePage(CP_ACP, std::string_view(form, static_cast<size_t>(size))) != wide) {
        return false;
    }
    ansi.append(form, static_cast<size_t>(size));
    return true;
}

}  // namespace rtl
