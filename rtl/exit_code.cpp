// The process's exit code, which every layer above may set.
#include "rtl/exit_code.h"

namespace rtl {

namespace {
int exitCode = 0;
}  // namespace

int ExitCode() { return exitCode; }
void SetExitCode(int code) { exitCode = code; }

}  // namespace rtl
