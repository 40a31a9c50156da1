// Calling an event handler, with its errors sent to the application's handling.
#include "ui/event_dispatch.h"

#include "rtl/exception.h"
#include "ui/application.h"

namespace ui::detail {

void CallEvent(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    try {
        handler(sender);
    } catch (const std::exception& error) {
        Application->HandleException(error);
    } catch (...) {
        Application->HandleException(rtl::Exception("Unknown exception"));
    }
}

}  // namespace ui::detail
