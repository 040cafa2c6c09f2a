/*
 * Turns reported touch points into touch objects that live as long as the finger is down, then
 * delivers them in two stages. handle() looks up or creates the objects and gathers the batch;
 * deliver() offers each finger to the single-touch listeners through deliverOne(), and what none
 * of them swallowed goes to the multi-touch listeners as one batch. Claims are stored in the
 * single-touch listeners themselves, by finger id, and tie later phases to the listener that
 * accepted the began.
 */
#include "Platform/Input/TouchDispatcher.h"

#include <algorithm>

#include "Platform/Input/EventListenerTouchAllAtOnce.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/EventTouch.h"
#include "Platform/Input/Touch.h"

namespace platform {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    if (!hasClaimed(touchId)) claimed_.push_back(touchId);
}

void EventListenerTouchOneByOne::unclaim(int touchId) {
    claimed_.erase(std::remove(claimed_.begin(), claimed_.end(), touchId), claimed_.end());
}

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

TouchDispatcher::~TouchDispatcher() {
    // Gives up the reference each touch has had since handle() created it.
    for (auto& pair : touches_) pair.second->release();
}

void TouchDispatcher::addEventListenerWithFixedPriority(EventListenerTouchAllAtOnce* listener,
                                                        int priority) {
    listeners_.add(listener, priority);
}

void TouchDispatcher::removeEventListener(EventListenerTouchAllAtOnce* listener) {
    listeners_.remove(listener);
}

void TouchDispatcher::addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int priority) {
    oneByOne_.add(listener, priority);
}

void TouchDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
    oneByOne_.remove(listener);
}

bool TouchDispatcher::hasEventListener(const EventListenerTouchOneByOne* listener) const {
    return oneByOne_.contains(listener);
}

void TouchDispatcher::removeAllEventListeners() {
    listeners_.removeAll();
    oneByOne_.removeAll();
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& points) { handle(Phase::Began, points); }
void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& points) { handle(Phase::Moved, points); }
void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& points) { handle(Phase::Ended, points); }
void TouchDispatcher::touchesCancelled(const std::vector<TouchPoint>& points) {
    handle(Phase::Cancelled, points);
}

// The map owns one reference per finger from its creation, and the batch takes a second one for
// the length of the delivery.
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
        // When an id occurs twice in one report, the first point counts. Applying the second would
        // overwrite the previous location and deliver the finger twice.
        if (std::find(batch.begin(), batch.end(), touch) != batch.end()) continue;
        touch->setTouchInfo(point.id, point.locationInView.x, point.locationInView.y);
        batch.push_back(touch);
    }
    if (batch.empty()) return;
    // The batch keeps its touches alive even when the finger goes away meanwhile.
    for (Touch* touch : batch) touch->retain();
    // Ended fingers leave the map before the callbacks run. A callback therefore no longer sees
    // them in the active count, and one that calls reset() cannot release the map's reference a
    // second time.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* touch : batch) {
            touches_.erase(touch->getID());
            touch->release();
        }
    }
    deliver(phase, batch);
    for (Touch* touch : batch) touch->release();
}

// Takes the phase as an int because Phase is private to the dispatcher. The numbers follow the
// declaration order of Phase, with Began as 0 falling to the default, so reordering that enum
// breaks this mapping.
static EventTouch::EventCode codeOf(int phase) {
    switch (phase) {
    case 1: return EventTouch::EventCode::MOVED;
    case 2: return EventTouch::EventCode::ENDED;
    case 3: return EventTouch::EventCode::CANCELLED;
    default: return EventTouch::EventCode::BEGAN;
    }
}

// Each finger gets an event of its own. Stopping its propagation ends the single-touch round for
// this finger but does not swallow it, so it still joins the multi-touch batch.
bool TouchDispatcher::deliverOne(Phase phase, Touch* touch) {
    EventTouch event(codeOf(static_cast<int>(phase)), {touch});
    bool swallowed = false;
    const int id = touch->getID();
    oneByOne_.deliver(
        [&](EventListenerTouchOneByOne* listener) {
            if (!listener->isEnabled()) return;
            if (phase == Phase::Began) {
                // A listener without a began callback can never claim, and so hears nothing of the
                // finger later.
                if (!listener->onTouchBegan || !listener->onTouchBegan(touch, &event)) return;
                listener->claim(id);
            } else {
                if (!listener->hasClaimed(id)) return;
                // The claim is dropped before the callback, so hasClaimed() already answers false
                // inside an end or cancel.
                if (phase != Phase::Moved) listener->unclaim(id);
                const EventListenerTouchOneByOne::Callback& callback =
                    phase == Phase::Moved ? listener->onTouchMoved
                    : phase == Phase::Ended ? listener->onTouchEnded : listener->onTouchCancelled;
                if (callback) callback(touch, &event);
            }
            // Reached only by a listener that holds or held the claim. This runs in every phase,
            // so a finger swallowed at its began is also kept from later listeners when it moves
            // or ends.
            if (listener->isSwallowTouches()) swallowed = true;
        },
        [&] { return swallowed || event.isStopped(); });
    return swallowed;
}

// Every finger finishes its single-touch round before a multi-touch listener hears anything. With
// fingers 1 and 2 down and 1 swallowed, the batch is just 2; with both swallowed, nothing more is
// sent.
void TouchDispatcher::deliver(Phase phase, const std::vector<Touch*>& all) {
    std::vector<Touch*> batch;
    for (Touch* touch : all) {
        if (!deliverOne(phase, touch)) batch.push_back(touch);
    }
    if (batch.empty()) return;
    EventTouch event(codeOf(static_cast<int>(phase)), batch);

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

// Safe for a delivery in progress, since handle() holds its own references to the batch.
void TouchDispatcher::reset() {
    removeAllEventListeners();
    for (auto& pair : touches_) pair.second->release();
    touches_.clear();
}

} // namespace platform
