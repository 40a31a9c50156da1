// The Windows entry point. Of the command line, the program reads only the
// argument that makes a run a copy in a user's session.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return app::RunProgram(std::vector<std::string>(__argv + 1, __argv + __argc));
}
