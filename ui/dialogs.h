#pragma once
// The two modal message boxes. Each waits for its one button "OK" and keeps
// the program's windows from taking input meanwhile; the message loop runs
// inside (windows are painted, enabled timers tick).
//
// Where no person can see the program's window station (a service's, the
// one of session 0, a hidden one an installer made), no box is shown: no
// one could ever answer it, and the program would wait for ever. The call
// then returns at once, as if the box had been answered. The application's
// box waiting (TApplication::SetBoxWaiting) may bound the wait for an answer
// or pass every box over.
#include "ui/display_text.h"

namespace ui {

enum class BoxOutcome {
    Answered,     // shown, and answered with OK
    NotShown,     // no one can see this window station: passed over at once
    NotAnswered,  // shown, and taken down unanswered once the bound was over
    NoOneThere,   // not shown: an earlier box of the run went unanswered
    PassedOver,   // not shown: the application's box waiting passes every box over
};

// The plain box: titled with the application's title, no icon, OK.
BoxOutcome ShowMessage(const DisplayText& text);

// The error dialog: titled "エラー", the system's error icon, one OK that is
// both the default and the cancel button (Enter and Esc answer it), centred
// on the screen.
BoxOutcome ShowErrorDialog(const DisplayText& text);

}  // namespace ui
