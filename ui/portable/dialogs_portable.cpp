#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/portable/double_state.h"

namespace ui {

namespace {

void ShowBox(testing::BoxKind kind, const DisplayText& title, const DisplayText& text) {
    portable::DoubleState& state = portable::State();
    state.boxes.push_back(testing::ShownBox{kind, title, text});
    if (state.boxDepth >= testing::kMaxNestedBoxes) return;
    const testing::ShownBox shown = state.boxes.back();
    ++state.boxDepth;
    // A real box runs a message loop: timers that are still on tick in it.
    portable::TickTimersOnce();
    if (state.boxHook) state.boxHook(shown);
    --state.boxDepth;
}

}  // namespace

void ShowMessage(const DisplayText& text) { ShowBox(testing::BoxKind::Plain, Application->Title(), text); }

void ShowErrorDialog(const DisplayText& text) { ShowBox(testing::BoxKind::Error, Utf8Text("エラー"), text); }

}  // namespace ui
