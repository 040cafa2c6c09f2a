#pragma once

#include <cstddef>

#include "Platform/Input/EventKeyboard.h"
#include "Platform/Input/ListenerList.h"

namespace platform {

class EventListenerKeyboard;

// Delivers the keys of the device (here: reported by the launcher or a test) to the
// keyboard listeners. Listeners run by fixed priority, lower first (0 is kept for the
// scene graph, so a fixed 0 becomes -1), equal priorities in the order they were added;
// a listener that stops the event's propagation ends its delivery. A listener removed
// during a delivery is not called again; one added then hears the next key.
class KeyboardDispatcher {
public:
    static KeyboardDispatcher& shared();

    void addEventListenerWithFixedPriority(EventListenerKeyboard* listener, int priority);   // retained
    void removeEventListener(EventListenerKeyboard* listener);
    void removeAllEventListeners();
    size_t getListenerCount() const { return listeners_.size(); }

    void keyPressed(EventKeyboard::KeyCode code);
    void keyReleased(EventKeyboard::KeyCode code);

    void reset() { removeAllEventListeners(); }

private:
    KeyboardDispatcher() = default;
    ~KeyboardDispatcher();
    void deliver(EventKeyboard::KeyCode code, bool released);

    ListenerList<EventListenerKeyboard> listeners_;
};

} // namespace platform
