// The system's debug output, one OutputDebugStringW call per line.
#include <windows.h>

#include "rtl/win32/wide_text_win32.h"
#include "sys/debug_output.h"

namespace sys {

void WriteDebugLine(std::string_view utf8) {
    // One call per line, ended as listeners expect a line to end.
    std::wstring line = rtl::WideFromCodePage(CP_UTF8, utf8);
    line += L"\r\n";
    OutputDebugStringW(line.c_str());
}

}  // namespace sys
