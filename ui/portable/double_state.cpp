// The shared state of the in-memory UI, and what tests read and set of it.
#include "ui/portable/double_state.h"

#include <algorithm>

#include "rtl/testing/system_doubles.h"
#include "ui/event_dispatch.h"
#include "ui/testing/application_reset.h"

namespace ui::portable {

DoubleState& State() {
    // Never destroyed: the application object, which may still own forms
    // and timers at process exit, is destroyed after function statics.
    static DoubleState& state = *new DoubleState;
    return state;
}

bool TickTimersOnce() {
    // A handler may stop or make timers; tick those that were there at the
    // start of the turn and still are, if they would still tick.
    const std::vector<TTimer*> turn = State().timers;
    bool ticked = false;
    for (TTimer* timer : turn) {
        const auto& live = State().timers;
        if (std::find(live.begin(), live.end(), timer) == live.end()) continue;
        if (!timer->Enabled() || timer->Interval() == 0 || !timer->OnTimer()) continue;
        ++State().ticks;
        ticked = true;
        detail::CallEvent(timer->OnTimer(), timer);
    }
    return ticked;
}

}  // namespace ui::portable

namespace ui::testing {

const std::vector<ShownBox>& ShownBoxes() { return portable::State().boxes; }
void SetWindowStationVisible(bool visible) { rtl::testing::SetWindowStationVisible(visible); }
void FailWindows(bool fail) { portable::State().windowsFail = fail; }
void SetBoxAnswerAfter(std::optional<std::int64_t> milliseconds) { portable::State().boxAnswerAfter = milliseconds; }
void SetBoxHook(std::function<void(const ShownBox&)> hook) { portable::State().boxHook = std::move(hook); }
LoopEnd LastLoopEnd() { return portable::State().loopEnd; }
void SetLoopTurnLimit(int turns) { portable::State().turnLimit = turns; }
int TimerTicks() { return portable::State().ticks; }

std::vector<DisplayText> PanelRepaints(const TPanel& panel) {
    const auto found = portable::State().repaints.find(&panel);
    return found == portable::State().repaints.end() ? std::vector<DisplayText>{} : found->second;
}

std::string ShownUtf8(const DisplayText& text) {
    std::string shown;
    for (const DisplayText::Piece& piece : text.Pieces()) shown += piece.bytes;
    return shown;
}

void Reset() {
    ResetApplication();
    // Timers of forms that outlive the reset (made outside the application)
    // stay registered; everything else starts afresh.
    std::vector<TTimer*> timers = std::move(portable::State().timers);
    portable::State() = portable::DoubleState{};
    portable::State().timers = std::move(timers);
    rtl::testing::ResetSystemDoubles();
}

}  // namespace ui::testing
