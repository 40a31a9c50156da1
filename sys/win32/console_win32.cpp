// The standard output and error: UTF-16 to a console, UTF-8 with CR LF to a file or pipe.
#include <windows.h>

#include "rtl/win32/wide_text_win32.h"
#include "sys/console.h"

namespace sys {

namespace {

void Write(DWORD which, std::string_view utf8) {
    HANDLE stream = GetStdHandle(which);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE || utf8.empty()) return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(stream, &mode)) {
        // A console shows UTF-16 whatever its code page.
        const std::wstring wide = rtl::WideFromCodePage(CP_UTF8, utf8);
        WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        // A file or pipe gets text as Windows programs write it: UTF-8 with
        // CR LF line ends.
        std::string bytes;
        for (const char c : utf8) {
            if (c == '\n') bytes += '\r';
            bytes += c;
        }
        WriteFile(stream, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
}

}  // namespace

void WriteStandardOutput(std::string_view utf8) { Write(STD_OUTPUT_HANDLE, utf8); }
void WriteStandardError(std::string_view utf8) { Write(STD_ERROR_HANDLE, utf8); }

}  // namespace sys
