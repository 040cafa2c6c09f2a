#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// Slides a node to a point of the battle ground along the straight line. The game layer
// is moved as the battle camera (its clamped position); any other node on the ground
// plane.
class RTSActionMoveTo : public platform::ActionInterval {
public:
    static RTSActionMoveTo* create(float duration, const platform::Vec2& point);   // autoreleased

    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    // Cannot be copied.
    platform::ActionInterval* clone() const override { return nullptr; }
    // A move of the same length to the same point.
    platform::ActionInterval* reverse() const override { return create(duration_, targetPoint_); }

private:
    RTSActionMoveTo(float duration, const platform::Vec2& point) : ActionInterval(duration), targetPoint_(point) {}

    platform::Vec2 targetPoint_;
    platform::Vec2 start_;
};

} // namespace Quarvel
