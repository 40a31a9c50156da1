#pragma once
// The in-memory UI that the portable backend provides in place of windows,
// for tests that run a whole program sequence synchronously:
//
//   - TApplication::Run shows the main form and then, as long as the
//     application is not terminated, lets every timer that would tick (enabled,
//     interval above 0, with a handler) tick once per turn, in the order the
//     timers were made. It returns once terminated, or when no timer would
//     ever tick again (a real loop would wait for ever), or after a turn limit
//     (a timer that never stops); LastLoopEnd tells which.
//   - A message box records its kind, title and text, runs one turn of the
//     ticking timers (a real box runs a message loop, in which enabled timers
//     tick), calls the box hook, and is answered OK. Boxes shown from within
//     that turn nest at most kMaxNestedBoxes deep; deeper ones only record.
//     On a window station no one sees (SetWindowStationVisible), or where the
//     application's box waiting passes it over, a box is only recorded, as
//     not shown. A user who answers later than the application's bound
//     (SetBoxAnswerAfter) leaves the box unanswered: it is taken down
//     without a turn of the timers.
//   - TPanel::Repaint records the caption it paints.
//   - The executable's path (the default title's source) and the system's
//     ANSI code page are the run-time's settings, shared with the system
//     doubles (rtl/testing/system_doubles.h): UTF-8 unless a test picks
//     Shift-JIS.
//   - The screen is 1280 x 1024 pixels; a form's frame adds nothing to its
//     client area.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "ui/display_text.h"
#include "ui/panel.h"

namespace ui::testing {

enum class BoxKind { Plain, Error };

struct ShownBox {
    BoxKind kind;
    DisplayText title;
    DisplayText text;
    bool shown = true;  // false: passed over (no one can see the window station, or the application's rule)
    BoxOutcome outcome = BoxOutcome::Answered;
};

// Every box shown since the last Reset, in order, and those passed over.
const std::vector<ShownBox>& ShownBoxes();
// Makes the window station one that no person sees (true at the start):
// boxes are then recorded as not shown and answered at once, without a turn
// of the timers.
void SetWindowStationVisible(bool visible);
// Forms cannot be shown (TForm::Show raises rtl::Exception), as on a system
// without a display; or they can again.
void FailWindows(bool fail);
// When the user answers each box, in milliseconds after it appears; nothing:
// no one answers (a box without a bound then is a fault: std::logic_error).
// 0 at the start.
void SetBoxAnswerAfter(std::optional<std::int64_t> milliseconds);
// Called while a box is up (after its timer turn, before it is answered).
void SetBoxHook(std::function<void(const ShownBox&)> hook);
inline constexpr int kMaxNestedBoxes = 3;

enum class LoopEnd { NotRun, Terminated, NothingWouldTick, TurnLimitReached };
LoopEnd LastLoopEnd();
// Turns of the message loop before Run gives up; 1000 at the start.
void SetLoopTurnLimit(int turns);
// Ticks delivered since the last Reset, by Run and by boxes.
int TimerTicks();

// The captions the panel painted through Repaint, in order.
std::vector<DisplayText> PanelRepaints(const TPanel& panel);

// The text as this backend would show it (ANSI pieces taken as UTF-8).
std::string ShownUtf8(const DisplayText& text);

// Resets the application object (testing/application_reset.h), forgets all
// records and hooks, and restores the settings above, the run-time's module
// path and code page included.
void Reset();

}  // namespace ui::testing
