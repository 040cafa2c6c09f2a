#pragma once

#include <functional>
#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {

class EventTouch;
class Touch;

// A single-touch listener: hears each finger on its own. Its began callback answers
// whether it claims the finger; only a claimed finger's moves, end and cancel reach it
// afterwards. A swallowing listener keeps a finger it claimed from every listener after
// it, the multi-touch listeners included.
class EventListenerTouchOneByOne : public Ref {
public:
    using BeganCallback = std::function<bool(Touch*, EventTouch*)>;
    using Callback = std::function<void(Touch*, EventTouch*)>;

    static EventListenerTouchOneByOne* create();   // autoreleased

    BeganCallback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The fingers this listener claimed and that are still down (by id).
    bool hasClaimed(int touchId) const;
    void claim(int touchId);
    void unclaim(int touchId);

private:
    EventListenerTouchOneByOne() = default;
    bool swallowTouches_ = false;
    bool enabled_ = true;
    std::vector<int> claimed_;
};

} // namespace platform
