#pragma once
// The folders a test binary reads at run time: the source tree (the guides,
// their examples, the README) and test data fetched into the build tree.
// Each binary defines those it uses, in a small source file generated for it
// (appcloser_test_paths in cmake/GoogleTest.cmake). Given to every source as
// compile definitions, these paths would make each file differ from one
// clone to the next, and the compiler cache could serve no clone another's
// objects.
#include <string>

namespace test::paths {

// The top of the source tree.
extern const char* const kSourceDir;
// The csv-spectrum package (cmake/CsvSpectrum.cmake).
extern const char* const kCsvSpectrumDir;

// A file of the source tree by its path from the top ("docs/list-format.md").
inline std::string SourceFile(const std::string& relative) { return std::string(kSourceDir) + "/" + relative; }

}  // namespace test::paths
