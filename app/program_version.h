#pragma once
// The programs' version, as the build sets it once (project() in the top
// CMakeLists.txt), for texts that name it: the record's first line.
namespace app {

inline constexpr const char* kProgramVersion = APPCLOSER_VERSION;

}  // namespace app
