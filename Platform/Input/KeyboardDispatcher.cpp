/*
 * Wraps each key press or release in an event and passes it through the listener list, which
 * handles priorities and changes made during delivery. Both entry points end in deliver(), where
 * one flag picks the callback. The event lives on the stack, so a listener must not keep its
 * pointer after returning.
 */
#include "Platform/Input/KeyboardDispatcher.h"

#include "Platform/Input/EventListenerKeyboard.h"

namespace platform {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

KeyboardDispatcher& KeyboardDispatcher::shared() {
    // Held by pointer, so no destructor runs at program exit and listeners still registered are
    // not released then.
    static KeyboardDispatcher* dispatcher = new KeyboardDispatcher();
    return *dispatcher;
}

KeyboardDispatcher::~KeyboardDispatcher() = default;

void KeyboardDispatcher::addEventListenerWithFixedPriority(EventListenerKeyboard* listener, int priority) {
    listeners_.add(listener, priority);
}

void KeyboardDispatcher::removeEventListener(EventListenerKeyboard* listener) {
    listeners_.remove(listener);
}

void KeyboardDispatcher::removeAllEventListeners() {
    listeners_.removeAll();
}

void KeyboardDispatcher::keyPressed(EventKeyboard::KeyCode code) {
    deliver(code, false);
}

void KeyboardDispatcher::keyReleased(EventKeyboard::KeyCode code) {
    deliver(code, true);
}

void KeyboardDispatcher::deliver(EventKeyboard::KeyCode code, bool released) {
    EventKeyboard event(code);
    listeners_.deliver(
        [&](EventListenerKeyboard* listener) {
            // A disabled listener keeps its place in the order and is merely skipped.
            if (!listener->isEnabled()) return;
            const auto& callback = released ? listener->onKeyReleased : listener->onKeyPressed;
            if (callback) callback(code, &event);
        },
        [&] { return event.isStopped(); });
}

} // namespace platform
