// A box is passed over by the application's setting first, then because an
// earlier one went unanswered, then because no one can see the station.
#include "ui/box_rule.h"

#include "rtl/window_station.h"
#include "ui/application.h"

namespace ui {

std::optional<BoxOutcome> OutcomeWithoutShowing() {
    if (Application->GetBoxWaiting().passOver) return BoxOutcome::PassedOver;
    if (Application->BoxWentUnanswered()) return BoxOutcome::NoOneThere;
    if (!rtl::WindowStationVisible()) return BoxOutcome::NotShown;
    return std::nullopt;
}

}  // namespace ui
