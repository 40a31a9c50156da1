#pragma once
// The program entry's work, apart from the system's entry point so that tests
// can run it whole.
#include <string>
#include <vector>

namespace app {

// Initialises the application, creates Form1 as its main form, runs the
// message loop until Form1 has closed, and returns the exit code. The
// arguments (without the program's name) are read for the copy's argument
// only (app/sessions/run_mode.h).
int RunProgram(const std::vector<std::string>& arguments = {});

}  // namespace app
