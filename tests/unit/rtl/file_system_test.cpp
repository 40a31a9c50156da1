#include <gtest/gtest.h>

#include "rtl/exception.h"
#include "rtl/file_operations.h"
#include "rtl/lines.h"
#include "tests/unit/temp_folder.h"

namespace {

using rtl::PathDelim;

TEST(ExpandFileName, ResolvesAgainstTheWorkingDirectory) {
    const std::string cwd = rtl::GetCurrentDir();
    const std::string d(1, PathDelim);
    EXPECT_EQ(rtl::ExpandFileName("list.csv"), cwd + d + "list.csv");
    EXPECT_EQ(rtl::ExpandFileName("a" + d + ".." + d + "b" + d + "." + d + "c.csv"), cwd + d + "b" + d + "c.csv");
}

#ifdef _WIN32
TEST(ExpandFileName, UsesWindowsPathRules) {
    EXPECT_EQ(rtl::ExpandFileName("C:\\Work\\sub\\..\\.\\list.csv"), "C:\\Work\\list.csv");
    EXPECT_EQ(rtl::ExpandFileName("C:/Work/list.csv"), "C:\\Work\\list.csv");
    EXPECT_EQ(rtl::ExpandUNCFileName("C:\\Work\\list.csv"), "C:\\Work\\list.csv");  // not a network drive
}
#else
TEST(ExpandFileName, UsesPosixPathRules) {
    EXPECT_EQ(rtl::ExpandFileName("/work/sub/../././list.csv"), "/work/list.csv");
    EXPECT_EQ(rtl::ExpandFileName("/../x"), "/x");
}
#endif

TEST(Files, WriteReplacesWholeAndReadsBack) {
    test::TempFolder folder;
    const std::string path = folder.Path("list.csv");
    rtl::WriteFileReplacing(path, "old content that is long\r\n");
    rtl::TStringList list{"h", "a,b"};
    list.SaveToFile(path);
    EXPECT_EQ(rtl::ReadFileText(path).View(), "h\r\na,b\r\n");
    rtl::TStringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.Lines(), list.Lines());
    EXPECT_TRUE(rtl::FileExists(path));
    EXPECT_FALSE(rtl::DirectoryExists(path));
}

TEST(Files, FailuresNameTheFileAndKeepTheOldContent) {
    test::TempFolder folder;
    const std::string missing = folder.Path("missing.csv");
    try {
        rtl::ReadFileText(missing);
        FAIL() << "no error";
    } catch (const rtl::EFOpenError& error) {
        EXPECT_NE(error.Message().find(missing), std::string::npos) << error.Message();
        EXPECT_EQ(error.FileName(), missing);
    }
    // A folder in the way of the file: the write fails and nothing is lost.
    const std::string blocked = folder.Path("blocked");
    ASSERT_TRUE(rtl::ForceDirectories(blocked + PathDelim + "inner"));
    EXPECT_THROW(rtl::WriteFileReplacing(blocked, "x"), rtl::EFCreateError);
    EXPECT_TRUE(rtl::DirectoryExists(blocked + PathDelim + "inner"));
}

TEST(Files, ForceDirectoriesCreatesEveryMissingParent) {
    test::TempFolder folder;
    const std::string deep = folder.Path("a") + PathDelim + "b" + PathDelim + "c";
    EXPECT_TRUE(rtl::ForceDirectories(deep));
    EXPECT_TRUE(rtl::DirectoryExists(deep));
    EXPECT_TRUE(rtl::ForceDirectories(deep));
}

}  // namespace
