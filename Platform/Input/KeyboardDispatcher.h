#pragma once

#include <cstddef>
#include <vector>

#include "Platform/Input/EventKeyboard.h"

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
    size_t getListenerCount() const;

    void keyPressed(EventKeyboard::KeyCode code);
    void keyReleased(EventKeyboard::KeyCode code);

    void reset() { removeAllEventListeners(); }

private:
    KeyboardDispatcher() = default;
    void deliver(EventKeyboard::KeyCode code, bool released);
    void compact();

    struct Entry {
        EventListenerKeyboard* listener;   // retained
        int priority;
        unsigned long order;
        bool removed;
    };
    std::vector<Entry> listeners_;
    unsigned long nextOrder_ = 0;
    int dispatching_ = 0;
};

} // namespace platform
