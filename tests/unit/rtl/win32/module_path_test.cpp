/*
 * Checks that the module path starts with a drive, ends in the test program's own file name and
 * leads to an existing file.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include "rtl/module_path.h"

namespace {

TEST(ModulePath, IsTheFullPathOfTheRunningExecutable) {
    const std::string path = rtl::ModuleFileName();
    ASSERT_GT(path.size(), 3u);
    EXPECT_EQ(path.substr(1, 2), ":\\");
    const std::string expectedName = "\\rtl_tests.exe";
    ASSERT_GT(path.size(), expectedName.size());
    // Compares only the tail, ignoring case as Windows file names do; -1 means that a string runs
    // to its NUL.
    EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, path.c_str() + path.size() - expectedName.size(), -1,
                             expectedName.c_str(), -1),
              CSTR_EQUAL)
        << path;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace
