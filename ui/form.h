#pragma once
// A top-level window. A form starts hidden; Show places and shows it. The
// application object creates forms (TApplication::CreateForm), which then
// run OnCreate once the form object is complete; the first form created is
// the main form, and closing it ends the application.
#include "ui/graphics.h"
#include "ui/win_control.h"

namespace ui {

// bsToolWindow: a thin caption bar with only a close box, not resizable.
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// fsStayOnTop: above every window that is not itself always on top.
enum class TFormStyle { fsNormal, fsStayOnTop };
// poScreenCenter: centred on the screen each time the form is shown.
enum class TPosition { poDesigned, poScreenCenter };

class TForm : public TWinControl {
public:
    // Defaults: bsSizeable, fsNormal, poDesigned, client 400 x 300,
    // clBtnFace, the default TFont, empty caption.
    TForm();
    ~TForm() override;

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position);
    // Sizes the form so that its client area gets this size.
    void SetClientSize(int width, int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The font of the form and of every control on it.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    // Shows the form (placed as Position says) and paints it before
    // returning.
    void Show();
    // Hides the form; closing the main form terminates the application.
    // The system's close request (the close box) does the same.
    void Close();

    TNotifyEvent OnCreate;

private:
    friend class TApplication;
    void DoCreate();

    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    TPosition position_ = TPosition::poDesigned;
    TColor color_ = clBtnFace;
    TFont font_;
};

}  // namespace ui
