#include "Platform/Input/TouchDispatcher.h"

#include <algorithm>

#include "Platform/Input/EventListenerTouchAllAtOnce.h"
#include "Platform/Input/EventTouch.h"
#include "Platform/Input/Touch.h"

namespace platform {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

void TouchDispatcher::addEventListenerWithFixedPriority(EventListenerTouchAllAtOnce* listener,
                                                        int priority) {
    if (!listener) return;
    for (const Entry& entry : listeners_) {
        if (entry.listener == listener && !entry.removed) return;
    }
    if (priority == 0) priority = -1;
    listener->retain();
    Entry entry{listener, priority, nextOrder_++, false};
    auto at = std::upper_bound(listeners_.begin(), listeners_.end(), entry,
                               [](const Entry& a, const Entry& b) {
                                   return a.priority != b.priority ? a.priority < b.priority
                                                                   : a.order < b.order;
                               });
    listeners_.insert(at, entry);
}

void TouchDispatcher::removeEventListener(EventListenerTouchAllAtOnce* listener) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->listener != listener || it->removed) continue;
        if (dispatching_ > 0) {
            it->removed = true;   // dropped once the batch is delivered
        } else {
            it->listener->release();
            listeners_.erase(it);
        }
        return;
    }
}

void TouchDispatcher::removeAllEventListeners() {
    for (Entry& entry : listeners_) {
        if (dispatching_ > 0) {
            entry.removed = true;
        } else {
            entry.listener->release();
        }
    }
    if (dispatching_ == 0) listeners_.clear();
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& points) { handle(Phase::Began, points); }
void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& points) { handle(Phase::Moved, points); }
void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& points) { handle(Phase::Ended, points); }
void TouchDispatcher::touchesCancelled(const std::vector<TouchPoint>& points) {
    handle(Phase::Cancelled, points);
}

void TouchDispatcher::handle(Phase phase, const std::vector<TouchPoint>& points) {
    std::vector<Touch*> batch;
    for (const TouchPoint& point : points) {
        auto found = touches_.find(point.id);
        Touch* touch = nullptr;
        if (found != touches_.end()) {
            touch = found->second;
        } else if (phase == Phase::Began) {
            touch = new Touch();
            touches_[point.id] = touch;
        } else {
            continue;
        }
        if (std::find(batch.begin(), batch.end(), touch) != batch.end()) continue;
        touch->setTouchInfo(point.id, point.locationInView.x, point.locationInView.y);
        batch.push_back(touch);
    }
    if (batch.empty()) return;
    // The batch keeps its touches alive even when the finger goes away meanwhile.
    for (Touch* touch : batch) touch->retain();
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* touch : batch) {
            touches_.erase(touch->getID());
            touch->release();
        }
    }
    deliver(phase, batch);
    for (Touch* touch : batch) touch->release();
}

void TouchDispatcher::deliver(Phase phase, const std::vector<Touch*>& batch) {
    EventTouch::EventCode code = EventTouch::EventCode::BEGAN;
    if (phase == Phase::Moved) code = EventTouch::EventCode::MOVED;
    if (phase == Phase::Ended) code = EventTouch::EventCode::ENDED;
    if (phase == Phase::Cancelled) code = EventTouch::EventCode::CANCELLED;
    EventTouch event(code, batch);

    ++dispatching_;
    // Listeners added during the batch sit in the list but hear from the next batch on.
    const unsigned long lastOrder = nextOrder_;
    std::vector<EventListenerTouchAllAtOnce*> snapshot;
    for (const Entry& entry : listeners_) {
        if (entry.order < lastOrder) snapshot.push_back(entry.listener);
    }
    for (EventListenerTouchAllAtOnce* listener : snapshot) {
        if (event.isStopped()) break;
        bool live = false;
        for (const Entry& entry : listeners_) {
            if (entry.listener == listener && !entry.removed) live = true;
        }
        if (!live || !listener->isEnabled()) continue;
        const EventListenerTouchAllAtOnce::Callback* callback = &listener->onTouchesBegan;
        if (phase == Phase::Moved) callback = &listener->onTouchesMoved;
        if (phase == Phase::Ended) callback = &listener->onTouchesEnded;
        if (phase == Phase::Cancelled) callback = &listener->onTouchesCancelled;
        if (*callback) (*callback)(batch, &event);
    }
    --dispatching_;
    if (dispatching_ == 0) {
        for (auto it = listeners_.begin(); it != listeners_.end();) {
            if (it->removed) {
                it->listener->release();
                it = listeners_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void TouchDispatcher::reset() {
    removeAllEventListeners();
    for (auto& pair : touches_) pair.second->release();
    touches_.clear();
}

} // namespace platform
