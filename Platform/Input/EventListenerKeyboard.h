#pragma once

#include <functional>

#include "Platform/Core/Ref.h"
#include "Platform/Input/EventKeyboard.h"

namespace platform {

// A keyboard listener: hears key presses and releases while it is registered with the
// keyboard dispatcher.
class EventListenerKeyboard : public Ref {
public:
    using Callback = std::function<void(EventKeyboard::KeyCode, EventKeyboard*)>;

    static EventListenerKeyboard* create();   // autoreleased

    Callback onKeyPressed;
    Callback onKeyReleased;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    EventListenerKeyboard() = default;
    bool enabled_ = true;
};

} // namespace platform
