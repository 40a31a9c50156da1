#pragma once
// The program entry's work, apart from the system's entry point so that tests
// can run it whole.
namespace app {

// Initialises the application, creates Form1 as its main form, runs the
// message loop until Form1 has closed, and returns the exit code.
int RunProgram();

}  // namespace app
