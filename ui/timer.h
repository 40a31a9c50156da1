#pragma once
// A timer that runs OnTimer on the UI thread, through the message loop.
// Ticks are low-priority: a tick is only delivered when the loop has nothing
// else to do (in particular, no window waits to be painted), so a timer with
// a short interval that runs from the start ticks first at the first idle
// moment after the main form has been shown. A timer ticks while Enabled,
// with an Interval above 0 and an OnTimer handler; it keeps ticking until
// switched off, also inside the message loops of modal message boxes.
#include <memory>

#include "ui/notify_event.h"

namespace ui {

class TTimer : public TObject {
public:
    // Enabled, interval 1000 ms, no handler.
    TTimer();
    ~TTimer() override;

    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Set it with SetOnTimer: a timer without handler does not tick.
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

    struct Native;

private:
    // Starts or stops the system timer to match the settings.
    void Update();

    unsigned interval_ = 1000;
    bool enabled_ = true;
    TNotifyEvent onTimer_;

    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;

    friend struct Native;
};

}  // namespace ui
