#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// Slides a node to a point of the battle ground along the straight line in a given time.
// The game layer is moved as the battle camera (its clamped position); any other node on
// the ground plane (x, z).
class RTSActionMoveTo : public platform::ActionInterval {
public:
    static RTSActionMoveTo* create(float duration, const platform::Vec2& point);   // autoreleased
    bool initWithDuration(float duration, const platform::Vec2& point);

    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    // A move of the same length to the same point.
    platform::ActionInterval* reverse() const override { return create(duration_, point_); }
    // Cannot be copied.
    platform::ActionInterval* clone() const override { return nullptr; }
    platform::ActionInterval* copyWithZone(void* /*zone*/) const { return nullptr; }

    const platform::Vec2& getTargetPoint() const { return point_; }

private:
    RTSActionMoveTo() : ActionInterval(0) {}

    platform::Vec2 point_;
    platform::Vec2 start_;
};

} // namespace Quarvel
