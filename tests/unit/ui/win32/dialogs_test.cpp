#include <windows.h>
#include <gtest/gtest.h>

#include "rtl/window_station.h"
#include "tests/unit/ui/win32/box_watcher.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/testing/application_reset.h"

namespace {

using test::BoxWatcher;

class Dialogs : public ::testing::Test {
protected:
    void TearDown() override { ui::testing::ResetApplication(); }
};

TEST_F(Dialogs, ErrorDialogShowsErrorTitleErrorIconAndOneOkCentred) {
    // The suite's display is one a person could see: boxes are shown.
    ASSERT_TRUE(rtl::WindowStationVisible());
    BoxWatcher watcher;
    EXPECT_EQ(ui::ShowErrorDialog(ui::Utf8Text("メモ帳は終了できませんでした。")), ui::BoxOutcome::Answered);

    const auto& box = watcher.Seen();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"エラー");
    EXPECT_EQ(box->text, L"メモ帳は終了できませんでした。");
    // The system's error icon (IDI_ERROR, the same shared icon every box uses).
    EXPECT_EQ(box->icon, LoadIconW(nullptr, MAKEINTRESOURCEW(32513)));
    EXPECT_EQ(box->buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(test::CentredOnScreen(box->bounds));
}

TEST_F(Dialogs, EnterAndEscAnswerTheErrorDialog) {
    for (const auto answer : {BoxWatcher::Answer::Enter, BoxWatcher::Answer::Escape}) {
        BoxWatcher watcher(answer);
        // Returns only once answered.
        ui::ShowErrorDialog(ui::Utf8Text("answered by key"));
        EXPECT_TRUE(watcher.Seen());
    }
}

TEST_F(Dialogs, PlainBoxShowsTheApplicationTitleAndNoIcon) {
    {
        BoxWatcher watcher;
        ui::ShowMessage(ui::AnsiText("list.dat: Field 'X' not found"));
        const auto& box = watcher.Seen();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, L"ui_tests");  // the default title of ui_tests.exe
        EXPECT_EQ(box->text, L"list.dat: Field 'X' not found");
        EXPECT_EQ(box->icon, nullptr);
        EXPECT_EQ(box->buttons, std::vector<std::wstring>{L"OK"});
    }
    ui::Application->SetTitle(ui::Utf8Text("終了ツール"));
    BoxWatcher watcher;
    ui::ShowMessage(ui::Utf8Text("text"));
    ASSERT_TRUE(watcher.Seen());
    EXPECT_EQ(watcher.Seen()->title, L"終了ツール");
}

TEST_F(Dialogs, AnsiNamesAndProgramTextsShowSideBySide) {
    // A name from the list in the system code page, followed by the
    // program's own UTF-8 wording.
    std::string ansiName;
    std::wstring wideName;
    if (GetACP() == 932) {
        ansiName = "\x83\x81\x83\x82\x92\xA0";
        wideName = L"メモ帳";
    } else if (GetACP() == 1252) {
        ansiName = "Caf\xE9";
        wideName = L"Caf\u00E9";
    } else {
        GTEST_SKIP() << "no sample name for code page " << GetACP();
    }
    BoxWatcher watcher;
    ui::ShowErrorDialog(ui::AnsiText(ansiName) +
                        ui::Utf8Text("は別のユーザーが使用しているため終了できませんでした。"));
    ASSERT_TRUE(watcher.Seen());
    EXPECT_EQ(watcher.Seen()->text, wideName + L"は別のユーザーが使用しているため終了できませんでした。");
}

// No one answers: the box goes once the bound is over, as if answered, and
// the boxes after it are not shown at all.
TEST_F(Dialogs, ABoxNoOneAnswersGoesAfterTheBoundAndTheNextIsNotShown) {
    ui::Application->SetBoxWaiting({1500, false});
    const DWORD start = GetTickCount();
    EXPECT_EQ(ui::ShowErrorDialog(ui::Utf8Text("no one reads this")), ui::BoxOutcome::NotAnswered);
    const DWORD took = GetTickCount() - start;
    EXPECT_GE(took, 1400u);
    EXPECT_LT(took, 10000u);
    EXPECT_EQ(ui::ShowMessage(ui::Utf8Text("nor this")), ui::BoxOutcome::NoOneThere);
}

TEST_F(Dialogs, ABoxAnsweredWithinTheBoundIsAnswered) {
    ui::Application->SetBoxWaiting({60000, false});
    BoxWatcher watcher;
    EXPECT_EQ(ui::ShowErrorDialog(ui::Utf8Text("answered in time")), ui::BoxOutcome::Answered);
    EXPECT_TRUE(watcher.Seen());
}

TEST_F(Dialogs, BoxesPassedOverByTheApplicationAreNotShown) {
    ui::Application->SetBoxWaiting({0, true});
    EXPECT_EQ(ui::ShowErrorDialog(ui::Utf8Text("not for anyone")), ui::BoxOutcome::PassedOver);
    EXPECT_EQ(ui::ShowMessage(ui::Utf8Text("nor this")), ui::BoxOutcome::PassedOver);
}

}  // namespace
