#pragma once
// Where the running program lies.
#include <string>

namespace sys {

// The full path of the running executable, as the system's ANSI function
// reports it (bytes of the ANSI code page), of any length. Raises
// rtl::Exception when the system cannot tell.
std::string ModuleFileName();

}  // namespace sys
