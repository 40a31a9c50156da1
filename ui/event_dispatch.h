#pragma once
// Runs an event handler the way every event of the framework is run: an
// exception that leaves the handler goes to Application->HandleException and
// no further, so the code that raised the event (a window procedure, the
// message loop) carries on.
#include "ui/notify_event.h"

namespace ui::detail {

void CallEvent(const TNotifyEvent& handler, TObject* sender);

}  // namespace ui::detail
