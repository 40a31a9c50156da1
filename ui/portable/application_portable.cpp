#include "ui/application.h"
#include "ui/module_title.h"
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

DisplayText TitleFromModuleFileName(const std::string& modulePath) {
    // The code page is UTF-8 here: no byte of a multi-byte character is a
    // delimiter or a period, and only ASCII letters change case.
    std::string title = modulePath.substr(modulePath.find_last_of("\\/:") + 1);
    title = title.substr(0, title.find('.'));
    for (size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
    }
    return AnsiText(title);
}

DisplayText DefaultApplicationTitle() { return TitleFromModuleFileName(portable::State().modulePath); }

}  // namespace ui
