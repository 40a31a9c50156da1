#include "app/list_file_path.h"

#include <gtest/gtest.h>

#include "rtl/testing/system_doubles.h"

namespace {

struct PathCase {
    const char* modulePath;
    const char* listPath;
};

class ListFilePath : public ::testing::TestWithParam<PathCase> {
protected:
    ~ListFilePath() override { rtl::testing::ResetSystemDoubles(); }
};

TEST_P(ListFilePath, ReplacesOrAppendsTheExtension) {
    EXPECT_EQ(app::ListFilePath(GetParam().modulePath), GetParam().listPath);
}

INSTANTIATE_TEST_SUITE_P(Paths, ListFilePath,
                         ::testing::Values(PathCase{"C:\\Tools\\tool.exe", "C:\\Tools\\tool.dat"},
                                           PathCase{"C:\\Tools\\tool", "C:\\Tools\\tool.dat"},
                                           PathCase{"C:\\Tools\\tool.v2.exe", "C:\\Tools\\tool.v2.dat"},
                                           // A period in a folder name is no extension of the file.
                                           PathCase{"C:\\v1.2\\tool", "C:\\v1.2\\tool.dat"},
                                           PathCase{"C:tool.exe", "C:tool.dat"}, PathCase{"D:.exe", "D:.dat"},
                                           PathCase{"\\\\server\\share\\tool.", "\\\\server\\share\\tool.dat"}));

TEST(ListFilePathShiftJis, NeverTakesTheSecondByteOfACharacterForABackslash) {
    // "ソ" is 0x83 0x5C in Shift-JIS: its second byte reads as a backslash.
    rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis);
    EXPECT_EQ(app::ListFilePath("C:\\x.y\x83\x5Cz"), "C:\\x.dat");
    EXPECT_EQ(app::ListFilePath("C:\\a.b\\\x83\x5C"), "C:\\a.b\\\x83\x5C.dat");
    rtl::testing::ResetSystemDoubles();
    // Read as single bytes, the same name ends in a folder delimiter.
    EXPECT_EQ(app::ListFilePath("C:\\x.y\x83\x5Cz"), "C:\\x.y\x83\x5Cz.dat");
}

TEST(CloserListPathBeside, IsTheClosersListInTheProgramsFolder) {
    EXPECT_EQ(app::CloserListPathBeside("C:\\Tools\\appcloser-check.exe"), "C:\\Tools\\appcloser.dat");
    EXPECT_EQ(app::CloserListPathBeside("C:check.exe"), "C:appcloser.dat");
    rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis);
    // "ソ" (0x83 0x5C) starts the checker's name: its second byte is no delimiter.
    EXPECT_EQ(app::CloserListPathBeside("C:\\x\\\x83\x5C"
                                        "check.exe"),
              "C:\\x\\appcloser.dat");
    rtl::testing::ResetSystemDoubles();
}

}  // namespace
