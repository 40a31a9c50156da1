#pragma once
// The two modal message boxes. Each waits for its one button "OK" and keeps
// the program's windows from taking input meanwhile; the message loop runs
// inside (windows are painted, enabled timers tick).
//
// Where no person can see the program's window station (a service's, the
// one of session 0, a hidden one an installer made), no box is shown: no
// one could ever answer it, and the program would wait for ever. The call
// then returns at once, as if the box had been answered.
#include "ui/display_text.h"

namespace ui {

enum class BoxOutcome {
    Answered,  // shown, and answered with OK
    NotShown,  // no one can see this window station: passed over at once
};

// The plain box: titled with the application's title, no icon, OK.
BoxOutcome ShowMessage(const DisplayText& text);

// The error dialog: titled "エラー", the system's error icon, one OK that is
// both the default and the cancel button (Enter and Esc answer it), centred
// on the screen.
BoxOutcome ShowErrorDialog(const DisplayText& text);

// Whether a person can see this program's windows: its window station is
// the visible, interactive one.
bool WindowStationVisible();

}  // namespace ui
