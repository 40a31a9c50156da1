// The application object against the in-memory UI: a message loop of timer turns.
#include "ui/application.h"
#include "ui/portable/double_state.h"

namespace ui {

void TApplication::Initialize() {}

void TApplication::Run() {
    using testing::LoopEnd;
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    int turns = 0;
    while (!terminated_) {
        if (turns++ >= portable::State().turnLimit) {
            portable::State().loopEnd = LoopEnd::TurnLimitReached;
            return;
        }
        if (!portable::TickTimersOnce()) {
            portable::State().loopEnd = LoopEnd::NothingWouldTick;
            return;
        }
    }
    portable::State().loopEnd = LoopEnd::Terminated;
}

void TApplication::Terminate() { terminated_ = true; }

}  // namespace ui
