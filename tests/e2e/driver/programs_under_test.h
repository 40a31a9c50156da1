#pragma once
// What the cases run besides the closer that --program names: the list
// checker (--checker) and the guide's example files (--examples).
#include <string>

namespace e2e {

void SetCheckerProgram(const std::wstring& path);
// Empty when not given: the checker's cases then fail their run.
const std::wstring& CheckerProgram();

void SetExamplesFolder(const std::wstring& path);
// The bytes of a file of the examples folder; raises when it cannot be read.
std::string ExampleFile(const std::wstring& name);

}  // namespace e2e
