#pragma once
// The end of a program that crashes: a fault it does not catch (an access
// violation, a stack overflow, a C++ error that nothing catches). The
// system would end it with the fault's code, which its caller cannot tell
// from a result; a program whose caller branches on its exit code ends
// with one of its own instead.
#include <string>

namespace sys {

// From here on, a crash first calls tell with what happened ("exception
// 0xC0000005 at 0x..."), then ends the process with exitCode. The portable
// backend installs nothing: a test that crashes is to fail loudly.
void EndOnCrash(int exitCode, void (*tell)(const std::string& what));

}  // namespace sys
