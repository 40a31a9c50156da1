/*
 * Checks what a form's settings do to the real window and what the form passes on to its controls.
 * Settings go in through the form's own methods, and most results are read back with Windows calls
 * on the handle from WindowOf. The handle can be had before Show, so a setting can be checked on a
 * hidden window too.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include "tests/unit/ui/win32/box_watcher.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/panel.h"
#include "ui/win32/handles.h"

namespace {

using ui::win32::WindowOf;

TEST(Form, ProgressWindowLayoutGivesAnOnTopToolWindowCentredWithItsClientSize) {
    ui::TForm form;
    // Client size first: the later change of border must keep it.
    form.SetClientSize(280, 105);
    form.SetBorderStyle(ui::TBorderStyle::bsToolWindow);
    form.SetFormStyle(ui::TFormStyle::fsStayOnTop);
    form.SetPosition(ui::TPosition::poScreenCenter);
    form.SetCaption(ui::Utf8Text("アプリケーション終了処理中..."));
    EXPECT_FALSE(IsWindowVisible(WindowOf(form)));

    form.Show();
    HWND window = WindowOf(form);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(form.Visible());

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    // WS_CAPTION consists of two bits, so the result is compared with the full mask; a test for
    // non-zero would pass with just one of them.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);

    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 280);
    EXPECT_EQ(client.bottom, 105);
    EXPECT_EQ(form.ClientWidth(), 280);
    EXPECT_EQ(form.ClientHeight(), 105);
    RECT bounds;
    GetWindowRect(window, &bounds);
    EXPECT_TRUE(test::CentredOnScreen(bounds));
    EXPECT_EQ(test::WindowText(window), L"アプリケーション終了処理中...");

    form.Close();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(form.Visible());
}

TEST(Form, StayOnTopCanBeSwitchedOff) {
    ui::TForm form;
    form.SetFormStyle(ui::TFormStyle::fsStayOnTop);
    form.SetFormStyle(ui::TFormStyle::fsNormal);
    EXPECT_FALSE(GetWindowLongPtrW(WindowOf(form), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST(Form, ItsFontAndColourReachTheControlsOnIt) {
    ui::TForm form;
    // One panel is made before the font and colour are set and one after, so both passing on a
    // change and taking over the current values are covered. The button lies a level deeper, form
    // to panel to button.
    ui::TPanel before(form);
    ui::TButton onPanel(before);
    onPanel.SetBounds(100, 10, 60, 20);
    // Not the default font, so that only a font passed on can match.
    form.SetFont(ui::TFont{"Arial", -13, ui::clWindowText, ui::kDefaultCharset});
    form.SetColor(RGB(200, 40, 0));
    ui::TPanel after(form);
    after.SetBounds(0, 50, 100, 40);
    form.Show();

    for (const ui::TPanel* panel : {&before, &after}) {
        auto font = reinterpret_cast<HFONT>(SendMessageW(WindowOf(*panel), WM_GETFONT, 0, 0));
        ASSERT_TRUE(font);
        LOGFONTW settings{};
        GetObjectW(font, sizeof settings, &settings);
        EXPECT_STREQ(settings.lfFaceName, L"Arial");
        // A negative height asks for a character height, here of 13 units, rather than a cell
        // height.
        EXPECT_EQ(settings.lfHeight, -13);
        EXPECT_EQ(settings.lfCharSet, DEFAULT_CHARSET);

        HDC dc = GetDC(WindowOf(*panel));
        EXPECT_EQ(GetPixel(dc, 5, 5), RGB(200, 40, 0));
        ReleaseDC(WindowOf(*panel), dc);
    }
    auto buttonFont = reinterpret_cast<HFONT>(SendMessageW(WindowOf(onPanel), WM_GETFONT, 0, 0));
    LOGFONTW settings{};
    GetObjectW(buttonFont, sizeof settings, &settings);
    EXPECT_STREQ(settings.lfFaceName, L"Arial");
    EXPECT_EQ(settings.lfHeight, -13);
}

}  // namespace
