#include <windows.h>

#include "sys/ansi_characters.h"

namespace sys {

bool IsLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

std::string AnsiUpperCase(std::string_view text) {
    std::string upper(text);
    // CharUpperBuffA works on the ANSI code page in place and keeps the
    // length; it stops at nothing, so embedded zero bytes are harmless.
    if (!upper.empty()) CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

}  // namespace sys
