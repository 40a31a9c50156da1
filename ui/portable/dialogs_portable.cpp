// The two message boxes against the in-memory UI: recorded, and answered as
// the test says (at once unless it sets a delay).
#include <stdexcept>

#include "ui/application.h"
#include "ui/box_rule.h"
#include "ui/dialogs.h"
#include "ui/portable/double_state.h"

namespace ui {

namespace {

BoxOutcome ShowBox(testing::BoxKind kind, const DisplayText& title, const DisplayText& text) {
    portable::DoubleState& state = portable::State();
    const std::optional<BoxOutcome> passedOver = OutcomeWithoutShowing();
    state.boxes.push_back(testing::ShownBox{kind, title, text, !passedOver, passedOver.value_or(BoxOutcome::Answered)});
    if (passedOver) return *passedOver;
    // A user who answers later than the bound allows (or never) finds the
    // box gone; without a bound, a box no one answers waits for ever.
    const unsigned bound = Application->GetBoxWaiting().answerBound;
    const std::optional<std::int64_t> answer = state.boxAnswerAfter;
    if (!answer && bound == 0) throw std::logic_error("a box that no one answers, shown without a bound");
    if (!answer || (bound != 0 && *answer >= bound)) {
        state.boxes.back().outcome = BoxOutcome::NotAnswered;
        Application->NoteBoxUnanswered();
        return BoxOutcome::NotAnswered;
    }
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

BoxOutcome ShowMessage(const DisplayText& text) { return ShowBox(testing::BoxKind::Plain, Application->Title(), text); }

BoxOutcome ShowErrorDialog(const DisplayText& text) {
    return ShowBox(testing::BoxKind::Error, Utf8Text("エラー"), text);
}

}  // namespace ui
