/*
 * Runs the application object against real windows: creating forms, the message loop, and ending
 * when the main form closes. SequenceForm does its work in a timer handler and records what it
 * sees in its fields, which the test reads after Run returns. The other tests need no loop,
 * because they close forms directly or by a sent message.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include "tests/unit/ui/win32/box_watcher.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/panel.h"
#include "ui/testing/application_reset.h"
#include "ui/timer.h"
#include "ui/win32/handles.h"

namespace {

using ui::win32::WindowOf;

// A form run the way the application closer runs: a one-shot timer starts
// the work once the form is up, the work shows a box, then closes the form.
class SequenceForm : public ui::TForm {
public:
    SequenceForm();

    ui::TTimer Timer1;
    ui::TPanel Panel1{*this};

    bool createdWithReferenceSet = false;
    int ticks = 0;
    bool visibleAtFirstTick = false;
    bool paintedAtFirstTick = false;
    // Copied out of the watcher, which is gone when the handler returns, while the test reads this
    // after Run.
    std::optional<test::SeenBox> box;
};

SequenceForm* Form1 = nullptr;

SequenceForm::SequenceForm() {
    SetClientSize(280, 105);
    SetBorderStyle(ui::TBorderStyle::bsToolWindow);
    SetFormStyle(ui::TFormStyle::fsStayOnTop);
    SetPosition(ui::TPosition::poScreenCenter);
    Panel1.SetAlign(ui::TAlign::alClient);
    // Form1 points here when OnCreate fires only if CreateForm sets the reference before it raises
    // the event.
    OnCreate = [this](ui::TObject*) { createdWithReferenceSet = Form1 == this; };
    Timer1.SetInterval(1);
    Timer1.SetOnTimer([this](ui::TObject*) {
        Timer1.SetEnabled(false);
        if (++ticks == 1) {
            RECT pending;
            visibleAtFirstTick = IsWindowVisible(WindowOf(*this)) != 0;
            // GetUpdateRect returns zero when nothing waits to be painted, so this is true only if
            // form and panel were both fully painted before the tick.
            paintedAtFirstTick =
                !GetUpdateRect(WindowOf(*this), &pending, FALSE) && !GetUpdateRect(WindowOf(Panel1), &pending, FALSE);
        }
        Panel1.SetCaption(ui::Utf8Text("working"));
        Panel1.Repaint();
        // The watcher has to start first: ShowErrorDialog blocks this thread until the watcher's
        // thread answers the box.
        test::BoxWatcher watcher;
        ui::ShowErrorDialog(ui::Utf8Text("failure"));
        box = watcher.Seen();
        Close();
    });
}

class Application : public ::testing::Test {
protected:
    ~Application() override {
        ui::testing::ResetApplication();
        // Form1 outlives the test, so it is cleared to keep the next test from seeing this one's
        // form.
        Form1 = nullptr;
    }
};

TEST_F(Application, RunsTheProgramSequenceAndEndsWhenTheMainFormCloses) {
    ui::Application->Initialize();
    ui::Application->CreateForm(Form1);
    ASSERT_TRUE(Form1);
    EXPECT_EQ(ui::Application->MainForm(), Form1);
    EXPECT_TRUE(Form1->createdWithReferenceSet);
    EXPECT_FALSE(Form1->Visible());

    ui::Application->Run();

    EXPECT_TRUE(ui::Application->Terminated());
    EXPECT_EQ(Form1->ticks, 1);
    EXPECT_TRUE(Form1->visibleAtFirstTick);
    EXPECT_TRUE(Form1->paintedAtFirstTick);
    EXPECT_FALSE(IsWindowVisible(WindowOf(*Form1)));
    // The box belonged to the on-top form, which took no input meanwhile.
    ASSERT_TRUE(Form1->box);
    EXPECT_EQ(Form1->box->owner, WindowOf(*Form1));
    EXPECT_FALSE(Form1->box->ownerEnabled);
    EXPECT_TRUE(test::CentredOnScreen(Form1->box->bounds));
}

TEST_F(Application, OnlyTheFirstFormIsTheMainForm) {
    ui::TForm* first = nullptr;
    ui::TForm* second = nullptr;
    ui::Application->CreateForm(first);
    ui::Application->CreateForm(second);
    EXPECT_EQ(ui::Application->MainForm(), first);
    second->Close();
    EXPECT_FALSE(ui::Application->Terminated());
    first->Close();
    EXPECT_TRUE(ui::Application->Terminated());
}

TEST_F(Application, TheCloseBoxClosesTheMainForm) {
    ui::TForm* form = nullptr;
    ui::Application->CreateForm(form);
    form->Show();
    // A sent message is handled before the call returns, so the effect can be checked without Run.
    SendMessageW(WindowOf(*form), WM_CLOSE, 0, 0);
    EXPECT_TRUE(ui::Application->Terminated());
    EXPECT_FALSE(IsWindowVisible(WindowOf(*form)));
}

}  // namespace
