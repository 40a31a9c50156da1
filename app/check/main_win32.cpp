// The checker's console entry point. The arguments come in the ANSI code
// page, as list file paths are handed to the table.
#include <string>
#include <vector>

#include "app/check/checker.h"

int main(int argc, char** argv) { return app::check::RunChecker(std::vector<std::string>(argv + 1, argv + argc)); }
