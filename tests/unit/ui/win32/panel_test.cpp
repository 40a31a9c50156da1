/*
 * Checks a panel that fills its form by reading real pixels and update regions. The drawing tests
 * show the form and empty the message queue first, so that the first painting is over before they
 * change or measure anything; layout and window text are checked without showing the form.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include "tests/unit/ui/win32/box_watcher.h"
#include "ui/form.h"
#include "ui/panel.h"
#include "ui/win32/handles.h"

namespace {

using ui::win32::WindowOf;

// The progress window: a form with one panel that fills it.
class PanelOnForm : public ::testing::Test {
protected:
    PanelOnForm() {
        form.SetClientSize(280, 105);
        form.SetBorderStyle(ui::TBorderStyle::bsToolWindow);
        form.SetPosition(ui::TPosition::poScreenCenter);
        panel.SetAlign(ui::TAlign::alClient);
    }

    // PeekMessageW does not wait, so the loop ends once the queue is empty instead of blocking as
    // GetMessageW would.
    static void HandleWaitingMessages() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }

    // Pixels in the middle of the panel that differ from the button face:
    // the text drawn there.
    int TextPixels() {
        HDC dc = GetDC(WindowOf(panel));
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        int count = 0;
        // x 40 to 239 and y 40 to 64 lie around the centre of the 280 by 105 panel, well inside
        // its edges, so the bevel is not counted.
        for (int y = 40; y < 65; ++y) {
            for (int x = 40; x < 240; ++x) count += GetPixel(dc, x, y) != face;
        }
        ReleaseDC(WindowOf(panel), dc);
        return count;
    }

    ui::TForm form;
    ui::TPanel panel{form};
};

TEST_F(PanelOnForm, FillsTheClientAreaAndFollowsIt) {
    EXPECT_EQ(panel.Left(), 0);
    EXPECT_EQ(panel.Top(), 0);
    EXPECT_EQ(panel.Width(), 280);
    EXPECT_EQ(panel.Height(), 105);

    form.SetClientSize(300, 120);
    EXPECT_EQ(panel.Width(), 300);
    EXPECT_EQ(panel.Height(), 120);
}

TEST_F(PanelOnForm, StartsEmptyWithARaisedOnePixelBevel) {
    form.Show();
    HandleWaitingMessages();
    EXPECT_TRUE(panel.Caption().Empty());
    EXPECT_EQ(TextPixels(), 0);

    HDC dc = GetDC(WindowOf(panel));
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    // 279, 104 is the last pixel of a 280 by 105 panel. Light at the top left and dark at the
    // bottom right make it look raised, and face colour at 1, 1 shows that the bevel is one pixel
    // wide.
    EXPECT_EQ(GetPixel(dc, 279, 104), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(COLOR_BTNFACE));
    ReleaseDC(WindowOf(panel), dc);
}

TEST_F(PanelOnForm, RepaintShowsTheNewCaptionAtOnceWithoutTheMessageLoop) {
    form.Show();
    HandleWaitingMessages();

    panel.SetCaption(ui::Utf8Text("メモ帳を終了しています。"));
    RECT pending;
    // The new caption has only marked the panel for painting so far; Repaint must do the painting
    // before it returns.
    EXPECT_TRUE(GetUpdateRect(WindowOf(panel), &pending, FALSE));
    panel.Repaint();
    EXPECT_FALSE(GetUpdateRect(WindowOf(panel), &pending, FALSE));
    EXPECT_GT(TextPixels(), 0);
    EXPECT_EQ(test::WindowText(WindowOf(panel)), L"メモ帳を終了しています。");

    panel.SetCaption(ui::DisplayText());
    panel.Repaint();
    EXPECT_EQ(TextPixels(), 0);
}

TEST_F(PanelOnForm, AnsiCaptionIsShownFromTheSystemCodePage) {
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
    // The two pieces differ in encoding, so each has to be converted by its own code page before
    // they meet in the window text.
    panel.SetCaption(ui::DisplayText::Format("%sを終了しています。", {ui::AnsiText(ansiName)}));
    EXPECT_EQ(test::WindowText(WindowOf(panel)), wideName + L"を終了しています。");
}

}  // namespace
