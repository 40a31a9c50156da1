#pragma once
// The process's result, handed back to whoever started it when the program
// ends. Starts at 0; the program sets it as it learns how its run went.
namespace rtl {

int ExitCode();
void SetExitCode(int code);

}  // namespace rtl
