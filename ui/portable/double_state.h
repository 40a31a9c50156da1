#pragma once
// The shared state of the portable UI doubles.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "ui/testing/ui_doubles.h"
#include "ui/timer.h"

namespace ui::portable {

struct DoubleState {
    std::vector<testing::ShownBox> boxes;
    std::function<void(const testing::ShownBox&)> boxHook;
    int boxDepth = 0;
    testing::LoopEnd loopEnd = testing::LoopEnd::NotRun;
    int turnLimit = 1000;
    int ticks = 0;
    std::map<const TPanel*, std::vector<DisplayText>> repaints;
    std::vector<TTimer*> timers;  // live timers, in the order they were made
    // When the user answers a box, in milliseconds after it appears; none:
    // never. 0 at the start: at once.
    std::optional<std::int64_t> boxAnswerAfter = 0;
    bool windowsFail = false;
};

DoubleState& State();

// Lets every timer that would tick do so once; false when none would.
bool TickTimersOnce();

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

}  // namespace ui::portable
