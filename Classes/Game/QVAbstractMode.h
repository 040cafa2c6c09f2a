#pragma once

#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {
class EventTouch;
class Touch;
}

namespace Quarvel {

// The kinds of touch input mode.
enum INPUT_MODE_TYPE {
    INPUT_MODE_SELECT = 0,   // own base, visited base, replay
    INPUT_MODE_PLACE = 1,    // a building being placed or moved
    INPUT_MODE_ATTACK = 3,
};

// Base of the touch input modes that the input manager stacks: it turns the touches on
// the ground map into what the mode does with them. The multi-touch callbacks do nothing
// here; each mode overrides what it handles.
class QVAbstractMode : public platform::Ref {
public:
    using Touches = std::vector<platform::Touch*>;

    explicit QVAbstractMode(INPUT_MODE_TYPE type) : type_(type) {}

    virtual void ccTouchesBegan(const Touches& touches, platform::EventTouch* event);
    virtual void ccTouchesMoved(const Touches& touches, platform::EventTouch* event);
    virtual void ccTouchesEnded(const Touches& touches, platform::EventTouch* event);
    virtual void ccTouchesCancelled(const Touches& touches, platform::EventTouch* event);
    virtual void onExit() {}
    virtual INPUT_MODE_TYPE getType() const { return type_; }

private:
    INPUT_MODE_TYPE type_;
};

} // namespace Quarvel
