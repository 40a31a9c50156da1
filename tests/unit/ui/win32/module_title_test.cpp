#include <windows.h>
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/module_title.h"
#include "ui/testing/application_reset.h"

namespace {

TEST(ModuleTitle, IsTheFileNameUpToItsFirstPeriodWithTheRestInLowerCase) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"C:\\Tools\\appcloser.exe", "appcloser"},  // the first character stays as it is
        {"C:\\Tools\\APPCLOSER.EXE", "Appcloser"},
        {"C:\\My.Tools\\Setup.Part.exe", "Setup"},  // the folder's period does not count
        {"C:\\Tools\\noext", "noext"},
        {"D:tool.exe", "tool"},  // a colon ends the folder too
        {"\\\\server\\share\\x.exe", "x"},
        {"C:\\Tools\\.hidden.exe", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::TitleFromModuleFileName(c.path), ui::AnsiText(c.title)) << c.path;
}

TEST(ModuleTitle, AnsiDoubleByteNamesKeepTheirTrailBytes) {
    if (GetACP() != 932) GTEST_SKIP() << "needs code page 932";
    // "ソ" is 83 5C: its trail byte is a backslash, and must not end the folder.
    EXPECT_EQ(ui::TitleFromModuleFileName("C:\\\x83\x63\x81\x5B\x83\x8B\\\x83\x5C\x83\x74\x83\x67TOOL.EXE"),
              ui::AnsiText("\x83\x5C\x83\x74\x83\x67tool"));
}

TEST(ModuleTitle, IsTheApplicationsTitleUntilOneIsSet) {
    EXPECT_EQ(ui::Application->Title(), ui::AnsiText("ui_tests"));
    ui::Application->SetTitle(ui::Utf8Text("Other"));
    EXPECT_EQ(ui::Application->Title(), ui::Utf8Text("Other"));
    ui::testing::ResetApplication();
    EXPECT_EQ(ui::Application->Title(), ui::AnsiText("ui_tests"));
}

}  // namespace
