#pragma once
// The system's debug output: lines that any program listening may read (a
// debugger, DebugView), and that cost nothing and show nowhere when none
// listens. For a record of what a program did that no one saw, without
// writing a file or reading a setting.
#include <string_view>

namespace sys {

// Writes one line (UTF-8, no line end); the system's UTF-16 form keeps every
// character whatever the ANSI code page.
void WriteDebugLine(std::string_view utf8);

}  // namespace sys
