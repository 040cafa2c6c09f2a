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

TouchDispatcher::~TouchDispatcher() {
    for (auto& pair : touches_) pair.second->release();
}

void TouchDispatcher::addEventListenerWithFixedPriority(EventListenerTouchAllAtOnce* listener,
                                                        int priority) {
    listeners_.add(listener, priority);
}

void TouchDispatcher::removeEventListener(EventListenerTouchAllAtOnce* listener) {
    listeners_.remove(listener);
}

void TouchDispatcher::removeAllEventListeners() {
    listeners_.removeAll();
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

    listeners_.deliver(
        [&](EventListenerTouchAllAtOnce* listener) {
            if (!listener->isEnabled()) return;
            const EventListenerTouchAllAtOnce::Callback* callback = &listener->onTouchesBegan;
            if (phase == Phase::Moved) callback = &listener->onTouchesMoved;
            if (phase == Phase::Ended) callback = &listener->onTouchesEnded;
            if (phase == Phase::Cancelled) callback = &listener->onTouchesCancelled;
            if (*callback) (*callback)(batch, &event);
        },
        [&] { return event.isStopped(); });
}

void TouchDispatcher::reset() {
    removeAllEventListeners();
    for (auto& pair : touches_) pair.second->release();
    touches_.clear();
}

} // namespace platform
