// The two message boxes against the in-memory UI: recorded, and answered at once.
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/portable/double_state.h"

namespace ui {

namespace {

BoxOutcome ShowBox(testing::BoxKind kind, const DisplayText& title, const DisplayText& text) {
    portable::DoubleState& state = portable::State();
    state.boxes.push_back(testing::ShownBox{kind, title, text, state.stationVisible});
    if (!state.stationVisible) return BoxOutcome::NotShown;
    if (state.boxDepth >= testing::kMaxNestedBoxes) return BoxOutcome::Answered;
    const testing::ShownBox shown = state.boxes.back();
    ++state.boxDepth;
    // A real box runs a message loop: timers that are still on tick in it.
    portable::TickTimersOnce();
    if (state.boxHook) state.boxHook(shown);
    --state.boxDepth;
    return BoxOutcome::Answered;
}

}  // namespace

bool WindowStationVisible() { return portable::State().stationVisible; }

BoxOutcome ShowMessage(const DisplayText& text) { return ShowBox(testing::BoxKind::Plain, Application->Title(), text); }

BoxOutcome ShowErrorDialog(const DisplayText& text) {
    return ShowBox(testing::BoxKind::Error, Utf8Text("エラー"), text);
}

}  // namespace ui
