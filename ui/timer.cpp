// The parts of TTimer that do not depend on the backend: each setter stores
// its setting and lets the backend's Update start or stop the system timer.
#include "ui/timer.h"

namespace ui {

void TTimer::SetInterval(unsigned milliseconds) {
    interval_ = milliseconds;
    Update();
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Update();
}

}  // namespace ui
