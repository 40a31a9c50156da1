// The in-memory UI must run a program sequence the way the real one does,
// including what makes faults show: timers tick inside message boxes, a loop
// that would wait for ever ends and says so.
#include "ui/testing/ui_doubles.h"

#include <gtest/gtest.h>

#include "rtl/exception.h"
#include "rtl/testing/system_doubles.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/panel.h"
#include "ui/timer.h"

namespace {

using ui::testing::BoxKind;
using ui::testing::LoopEnd;

// The smallest form that can run a sequence: a timer to start the work and a panel to report it.
// The timer has no handler here; a test that needs one sets it.
class TimedForm : public ui::TForm {
public:
    TimedForm() {
        Panel1.SetAlign(ui::TAlign::alClient);
        Timer1.SetInterval(1);
    }
    ui::TTimer Timer1;
    ui::TPanel Panel1{*this};
};

TimedForm* Form1 = nullptr;

class UiDoubles : public ::testing::Test {
protected:
    // The UI's state outlives a test, so it is reset on both sides: nothing is inherited from an
    // earlier test and nothing is left for the next.
    UiDoubles() { ui::testing::Reset(); }
    ~UiDoubles() override { ui::testing::Reset(); }
};

TEST_F(UiDoubles, RunShowsTheMainFormTicksAndEndsWhenItCloses) {
    ui::Application->CreateForm(Form1);
    bool visibleAtTick = false;
    Form1->Timer1.SetOnTimer([&](ui::TObject*) {
        // Switched off before the box is shown, because boxes tick timers that are still on. This
        // keeps the tick count at 1.
        Form1->Timer1.SetEnabled(false);
        visibleAtTick = Form1->Visible();
        Form1->Panel1.SetCaption(ui::AnsiText("App") + ui::Utf8Text("を終了しています。"));
        Form1->Panel1.Repaint();
        ui::ShowErrorDialog(ui::AnsiText("App") + ui::Utf8Text("は終了できませんでした。"));
        Form1->Close();
    });

    ui::Application->Run();

    EXPECT_EQ(ui::testing::LastLoopEnd(), LoopEnd::Terminated);
    EXPECT_EQ(ui::testing::TimerTicks(), 1);
    EXPECT_TRUE(visibleAtTick);
    EXPECT_FALSE(Form1->Visible());
    ASSERT_EQ(ui::testing::ShownBoxes().size(), 1u);
    EXPECT_EQ(ui::testing::ShownBoxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(ui::testing::ShownBoxes()[0].title, ui::Utf8Text("エラー"));
    EXPECT_EQ(ui::testing::ShownUtf8(ui::testing::ShownBoxes()[0].text), "Appは終了できませんでした。");
    EXPECT_EQ(ui::testing::PanelRepaints(Form1->Panel1),
              std::vector<ui::DisplayText>{ui::AnsiText("App") + ui::Utf8Text("を終了しています。")});
}

TEST_F(UiDoubles, ATimerStillOnTicksAgainInsideAMessageBox) {
    // The fault of switching the timer off too late: the work starts again
    // inside its own box, as it would in a real box's message loop.
    ui::Application->CreateForm(Form1);
    Form1->Timer1.SetOnTimer([&](ui::TObject*) {
        ui::ShowErrorDialog(ui::Utf8Text("x"));
        Form1->Timer1.SetEnabled(false);
        Form1->Close();
    });

    ui::Application->Run();

    // The loop gives the first tick, whose box ticks the timer again, and so on until the nesting
    // limit stops further ticks. With a limit of 3 there would be 4 ticks, and 4 boxes, as each
    // tick opens one box before it switches the timer off.
    EXPECT_EQ(ui::testing::TimerTicks(), 1 + ui::testing::kMaxNestedBoxes);
    EXPECT_EQ(ui::testing::ShownBoxes().size(), 1u + ui::testing::kMaxNestedBoxes);
}

TEST_F(UiDoubles, ALoopThatWouldWaitForEverEndsAndSaysWhy) {
    ui::Application->CreateForm(Form1);
    ui::Application->Run();  // no handler: nothing will ever happen
    EXPECT_EQ(ui::testing::LastLoopEnd(), LoopEnd::NothingWouldTick);
    EXPECT_FALSE(ui::Application->Terminated());

    // Clears the first half's result, so that the reason and the tick count below belong to the
    // second run alone.
    ui::testing::Reset();
    ui::Application->CreateForm(Form1);
    ui::testing::SetLoopTurnLimit(5);
    Form1->Timer1.SetOnTimer([](ui::TObject*) {});  // ticks for ever
    ui::Application->Run();
    EXPECT_EQ(ui::testing::LastLoopEnd(), LoopEnd::TurnLimitReached);
    EXPECT_EQ(ui::testing::TimerTicks(), 5);
}

TEST_F(UiDoubles, AnExceptionLeavingAHandlerIsShownPlainUnderTheDefaultTitle) {
    rtl::testing::SetModuleFileName("C:\\Tools\\AppCloser.v2.exe");
    ui::Application->CreateForm(Form1);
    Form1->Timer1.SetOnTimer([](ui::TObject*) {
        // Both calls come before the throw, since nothing after it runs. With the timer left on,
        // the loop would tick and show the box again.
        Form1->Timer1.SetEnabled(false);
        Form1->Close();
        throw rtl::Exception("list.dat: broken");
    });

    ui::Application->Run();

    EXPECT_EQ(ui::testing::LastLoopEnd(), LoopEnd::Terminated);
    ASSERT_EQ(ui::testing::ShownBoxes().size(), 1u);
    EXPECT_EQ(ui::testing::ShownBoxes()[0].kind, BoxKind::Plain);
    // From AppCloser.v2.exe the default title takes the part before the first period, keeps its
    // first letter and puts the rest in lower case.
    EXPECT_EQ(ui::testing::ShownBoxes()[0].title, ui::AnsiText("Appcloser"));
    EXPECT_EQ(ui::testing::ShownBoxes()[0].text, ui::AnsiText("list.dat: broken"));
}

TEST_F(UiDoubles, BoxHookSeesTheProgramWhileTheBoxIsUp) {
    ui::Application->CreateForm(Form1);
    std::vector<std::string> seen;
    ui::testing::SetBoxHook([&](const ui::testing::ShownBox& box) {
        seen.push_back(ui::testing::ShownUtf8(box.text) + " / " + ui::testing::ShownUtf8(Form1->Panel1.Caption()));
    });
    Form1->Panel1.SetCaption(ui::Utf8Text("progress"));
    // No loop runs here: the hook is called from within ShowMessage, so the caption has to be set
    // before it.
    ui::ShowMessage(ui::Utf8Text("message"));
    EXPECT_EQ(seen, std::vector<std::string>{"message / progress"});
}

TEST_F(UiDoubles, AClientAlignedPanelFollowsItsForm) {
    ui::Application->CreateForm(Form1);
    Form1->SetClientSize(280, 105);
    EXPECT_EQ(Form1->Panel1.Width(), 280);
    EXPECT_EQ(Form1->Panel1.Height(), 105);
}

}  // namespace
