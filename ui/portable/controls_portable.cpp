// Forms, panels and buttons in memory: their settings are kept, nothing is
// drawn.
#include "rtl/exception.h"
#include "ui/button.h"
#include "ui/event_dispatch.h"
#include "ui/form.h"
#include "ui/panel.h"
#include "ui/portable/double_state.h"

namespace ui {

// Keeps forms, panels and buttons as plain data: the rectangle lives in a heap-allocated Native,
// the other settings in the controls' own fields. Changes of size or place go through SetBounds,
// which also realigns the children. Panel repaints are recorded in the shared double state for
// tests to read, and a click runs its handler through CallEvent.
struct TWinControl::Native {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // Gives TForm::Show a way to the base class's visible_ flag.
    static bool& VisibleFlag(TWinControl& control) { return control.visible_; }
    static void AlignChildrenOf(TWinControl& control) { control.AlignChildren(); }
};

TWinControl::Native* TWinControl::CreateNative() { return new Native; }
void TWinControl::NativeDeleter::operator()(Native* native) const { delete native; }

void TWinControl::SetCaption(const DisplayText& caption) { caption_ = caption; }
void TWinControl::SetVisible(bool visible) { visible_ = visible; }

int TWinControl::Left() const { return native_->left; }
int TWinControl::Top() const { return native_->top; }
int TWinControl::Width() const { return native_->width; }
int TWinControl::Height() const { return native_->height; }
int TWinControl::ClientWidth() const { return native_->width; }
int TWinControl::ClientHeight() const { return native_->height; }

void TWinControl::SetBounds(int left, int top, int width, int height) {
    *native_ = Native{left, top, width, height};
    // Runs after the new rectangle is stored, so children are aligned against the new size.
    AlignChildren();
}

// SetBounds writes through native_, so the base constructor must already have made it.
TForm::TForm() : TWinControl(nullptr, false) { SetBounds(0, 0, 400, 300); }
TForm::~TForm() = default;

void TForm::SetBorderStyle(TBorderStyle style) { borderStyle_ = style; }
void TForm::SetFormStyle(TFormStyle style) { formStyle_ = style; }
void TForm::SetPosition(TPosition position) { position_ = position; }
void TForm::SetClientSize(int width, int height) { SetBounds(Left(), Top(), width, height); }
void TForm::SetColor(TColor color) { color_ = color; }
void TForm::SetFont(const TFont& font) { font_ = font; }

void TForm::Show() {
    // As a system without a display (or out of desktop heap) refuses the window.
    if (portable::State().windowsFail) throw rtl::Exception("Cannot create window (system error 1400)");
    if (position_ == TPosition::poScreenCenter) {
        SetBounds((portable::kScreenWidth - Width()) / 2, (portable::kScreenHeight - Height()) / 2, Width(), Height());
    }
    Native::VisibleFlag(*this) = true;
}

TPanel::TPanel(TWinControl& parent) : TWinControl(&parent, true) { SetBounds(0, 0, 185, 41); }
// Records are keyed by address; without this a later panel at the same address would inherit them.
TPanel::~TPanel() { portable::State().repaints.erase(this); }

// Stores a copy, so a later SetCaption leaves earlier records unchanged.
void TPanel::Repaint() { portable::State().repaints[this].push_back(Caption()); }

TButton::TButton(TWinControl& parent) : TWinControl(&parent, true) { SetBounds(0, 0, 75, 25); }
TButton::~TButton() = default;

void TButton::Click() { detail::CallEvent(OnClick, this); }

}  // namespace ui
