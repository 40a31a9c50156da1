// Each Windows test binary also runs with the Japanese code page as the
// system's (see the *_japanese_code_page tests); this makes sure such a run
// really has the code page it is meant to check.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(AnsiCodePage, IsTheOneThisRunExpects) {
    const char* expected = std::getenv("APPCLOSER_EXPECTED_ACP");
    if (!expected) GTEST_SKIP() << "this run expects no particular code page";
    EXPECT_EQ(std::to_string(GetACP()), expected);
}

}  // namespace
