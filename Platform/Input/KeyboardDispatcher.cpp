#include "Platform/Input/KeyboardDispatcher.h"

#include <algorithm>

#include "Platform/Input/EventListenerKeyboard.h"

namespace platform {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

KeyboardDispatcher& KeyboardDispatcher::shared() {
    static KeyboardDispatcher* dispatcher = new KeyboardDispatcher();
    return *dispatcher;
}

void KeyboardDispatcher::addEventListenerWithFixedPriority(EventListenerKeyboard* listener, int priority) {
    if (!listener) return;
    for (const Entry& entry : listeners_) {
        if (entry.listener == listener && !entry.removed) return;
    }
    if (priority == 0) priority = -1;
    listener->retain();
    Entry entry{listener, priority, nextOrder_++, false};
    // Stable by (priority, order): insert after every entry that runs before it.
    auto at = std::upper_bound(listeners_.begin(), listeners_.end(), entry, [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    if (dispatching_ > 0) {
        // Keep indices stable during a delivery: new listeners go to the end and are
        // skipped by the running delivery through their order number.
        listeners_.push_back(entry);
    } else {
        listeners_.insert(at, entry);
    }
}

void KeyboardDispatcher::removeEventListener(EventListenerKeyboard* listener) {
    for (Entry& entry : listeners_) {
        if (entry.listener == listener && !entry.removed) {
            entry.removed = true;
            entry.listener->release();
        }
    }
    if (dispatching_ == 0) compact();
}

void KeyboardDispatcher::removeAllEventListeners() {
    for (Entry& entry : listeners_) {
        if (!entry.removed) {
            entry.removed = true;
            entry.listener->release();
        }
    }
    if (dispatching_ == 0) compact();
}

size_t KeyboardDispatcher::getListenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](const Entry& entry) { return !entry.removed; }));
}

void KeyboardDispatcher::keyPressed(EventKeyboard::KeyCode code) {
    deliver(code, false);
}

void KeyboardDispatcher::keyReleased(EventKeyboard::KeyCode code) {
    deliver(code, true);
}

void KeyboardDispatcher::deliver(EventKeyboard::KeyCode code, bool released) {
    EventKeyboard event(code);
    const unsigned long firstLate = nextOrder_;
    const size_t count = listeners_.size();
    ++dispatching_;
    for (size_t i = 0; i < count && !event.isStopped(); ++i) {
        Entry entry = listeners_[i];
        if (entry.removed || entry.order >= firstLate || !entry.listener->isEnabled()) continue;
        entry.listener->retain();   // a callback may remove its own listener
        const auto& callback = released ? entry.listener->onKeyReleased : entry.listener->onKeyPressed;
        if (callback) callback(code, &event);
        entry.listener->release();
    }
    --dispatching_;
    if (dispatching_ == 0) compact();
}

void KeyboardDispatcher::compact() {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Entry& entry) { return entry.removed; }),
                     listeners_.end());
    std::stable_sort(listeners_.begin(), listeners_.end(), [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
}

} // namespace platform
