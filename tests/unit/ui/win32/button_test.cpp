/*
 * Checks a button inside a panel on a form through its real window: its place, its click event and
 * what becomes of an exception from the handler. Clicks are sent as BM_CLICK, which runs OnClick
 * before SendMessageW returns, so no message loop is needed.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include "rtl/exception.h"
#include "tests/unit/ui/win32/box_watcher.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/panel.h"
#include "ui/testing/application_reset.h"
#include "ui/win32/handles.h"

namespace {

using ui::win32::WindowOf;

class ButtonOnPanel : public ::testing::Test {
protected:
    ButtonOnPanel() {
        form.SetClientSize(280, 105);
        panel.SetAlign(ui::TAlign::alClient);
        button.SetBounds(176, 48, 75, 25);
        button.SetCaption(ui::Utf8Text("Button1"));
    }
    ~ButtonOnPanel() override { ui::testing::ResetApplication(); }

    // The order matters: each control needs its parent built first, and destruction then runs from
    // the button back to the form.
    ui::TForm form;
    ui::TPanel panel{form};
    ui::TButton button{panel};
};

TEST_F(ButtonOnPanel, CanBeHiddenAndKeepsItsPlace) {
    // Hidden before the form is shown, so that showing the form must not reveal it.
    button.SetVisible(false);
    form.Show();
    HWND window = WindowOf(button);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetParent(window), WindowOf(panel));
    EXPECT_EQ(test::WindowText(window), L"Button1");
    EXPECT_EQ(button.Left(), 176);
    EXPECT_EQ(button.Top(), 48);
    EXPECT_EQ(button.Width(), 75);
    EXPECT_EQ(button.Height(), 25);
}

TEST_F(ButtonOnPanel, PressingItRunsOnClick) {
    int clicks = 0;
    ui::TObject* sender = nullptr;
    button.OnClick = [&](ui::TObject* from) {
        ++clicks;
        sender = from;
    };
    form.Show();
    SendMessageW(WindowOf(button), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sender, &button);
}

TEST_F(ButtonOnPanel, AnExceptionLeavingOnClickIsShownInThePlainBox) {
    button.OnClick = [](ui::TObject*) { throw rtl::EFOpenError("Cannot open file \"x.dat\"", "x.dat"); };
    form.Show();
    // Started before the click, which does not return until the watcher has answered the box.
    test::BoxWatcher watcher;
    SendMessageW(WindowOf(button), BM_CLICK, 0, 0);

    const auto& box = watcher.Seen();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"ui_tests");
    EXPECT_EQ(box->text, L"Cannot open file \"x.dat\"");
    EXPECT_EQ(box->icon, nullptr);
}

}  // namespace
