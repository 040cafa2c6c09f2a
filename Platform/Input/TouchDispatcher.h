#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Input/ListenerList.h"

namespace platform {

class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Touch;

// Delivers the fingers on the screen to the multi-touch listeners. The window side (here:
// the launcher or a test) reports touches by id and view location; the dispatcher keeps
// one touch object per finger while it is down and hands every listener the batch.
//
// Single-touch listeners hear each finger first, by fixed priority (below); a finger a
// swallowing one claimed is then left out of the multi-touch batches.
//
// Listeners run by fixed priority, lower first (0 is kept for the scene graph, so a fixed
// 0 becomes -1), equal priorities in the order they were added. A listener removed while
// a batch is delivered is not called again, one added then hears the next batch.
class TouchDispatcher {
public:
    struct TouchPoint {
        int id;
        Vec2 locationInView;   // origin top-left
    };

    static TouchDispatcher& shared();

    void addEventListenerWithFixedPriority(EventListenerTouchAllAtOnce* listener, int priority);
    void removeEventListener(EventListenerTouchAllAtOnce* listener);
    void addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int priority);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    bool hasEventListener(const EventListenerTouchOneByOne* listener) const;
    void removeAllEventListeners();
    size_t getListenerCount() const { return listeners_.size() + oneByOne_.size(); }

    // A began for a finger that is already down moves that finger and is delivered as a
    // began again; moves, ends and cancels of unknown ids are left out of their batch, and
    // an empty batch is not delivered.
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);

    size_t getActiveTouchCount() const { return touches_.size(); }

    // Drops every finger and listener.
    void reset();

private:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    enum class Phase { Began, Moved, Ended, Cancelled };
    void handle(Phase phase, const std::vector<TouchPoint>& points);
    void deliver(Phase phase, const std::vector<Touch*>& batch);
    bool deliverOne(Phase phase, Touch* touch);   // true when a listener swallowed it

    ListenerList<EventListenerTouchAllAtOnce> listeners_;
    ListenerList<EventListenerTouchOneByOne> oneByOne_;
    std::map<int, Touch*> touches_;   // by id, retained while the finger is down
};

} // namespace platform
