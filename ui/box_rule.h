#pragma once
// What becomes of a box before it is shown, the same on both backends: the
// application's box waiting and the window station may pass it over.
#include <optional>

#include "ui/dialogs.h"

namespace ui {

// The outcome of a box that is not to be shown; nothing when it is shown.
std::optional<BoxOutcome> OutcomeWithoutShowing();

}  // namespace ui
