// The parts of TForm that do not depend on the backend.
#include "ui/form.h"

#include "ui/application.h"
#include "ui/event_dispatch.h"

namespace ui {

void TForm::Close() {
    SetVisible(false);
    if (Application->MainForm() == this) Application->Terminate();
}

void TForm::DoCreate() { detail::CallEvent(OnCreate, this); }

}  // namespace ui
