#pragma once
// The two modal message boxes. Each waits for its one button "OK" and keeps
// the program's windows from taking input meanwhile; the message loop runs
// inside (windows are painted, enabled timers tick).
#include "ui/display_text.h"

namespace ui {

// The plain box: titled with the application's title, no icon, OK.
void ShowMessage(const DisplayText& text);

// The error dialog: titled "エラー", the system's error icon, one OK that is
// both the default and the cancel button (Enter and Esc answer it), centred
// on the screen.
void ShowErrorDialog(const DisplayText& text);

}  // namespace ui
