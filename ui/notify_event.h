#pragma once
// The base of every object that raises events, and the plain event type.
#include <functional>

namespace ui {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler; it receives the object that raised the event. An
// exception that leaves a handler never reaches the code that raised the
// event: the application's HandleException shows it (see application.h).
using TNotifyEvent = std::function<void(TObject* sender)>;

}  // namespace ui
