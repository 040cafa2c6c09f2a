#pragma once

#include <functional>
#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {

class EventTouch;
class Touch;

// A multi-touch listener: hears every batch of touches (began, moved, ended, cancelled),
// each with the list of the touches that changed. Nothing is claimed or swallowed.
class EventListenerTouchAllAtOnce : public Ref {
public:
    using Callback = std::function<void(const std::vector<Touch*>&, EventTouch*)>;

    static EventListenerTouchAllAtOnce* create();   // autoreleased

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    EventListenerTouchAllAtOnce() = default;
    bool enabled_ = true;
};

} // namespace platform
