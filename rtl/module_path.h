#pragma once
// Where the running program lies. The one place that asks the system; the
// program's list file and the application's default title are both derived
// from it.
#include <string>

namespace rtl {

// The full path of the running executable, as the system's ANSI function
// reports it (bytes of the ANSI code page), of any length. Raises
// rtl::Exception when the system cannot tell. The portable build answers
// from an in-memory setting (rtl/testing/system_doubles.h).
std::string ModuleFileName();

}  // namespace rtl
