#pragma once
// The list checker's program: its command line, its output, its exit code.
//
//   appcloser-check [LIST] [--json]     the dry run and the warnings of a list
//   appcloser-check --windows [--json]  the visible top-level windows
//
// LIST defaults to appcloser.dat in the checker's own folder. Exit codes: 0
// the list reads and draws no warning; 1 warnings; 2 the list cannot be read
// (the closer's own message on the standard error) or the command line is
// wrong (the usage on the standard error).
#include <string>
#include <vector>

namespace app::check {

inline constexpr int kExitClean = 0;
inline constexpr int kExitWarnings = 1;
inline constexpr int kExitUnusable = 2;

// Runs the checker on the arguments after the program name (bytes of the
// ANSI code page, as the system passes them); writes to the standard output
// and error and returns the exit code.
int RunChecker(const std::vector<std::string>& arguments);

}  // namespace app::check
