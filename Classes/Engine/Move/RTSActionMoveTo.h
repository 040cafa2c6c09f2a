#pragma once

#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// Slides a node over the ground to a point in a given time: the game layer's camera
// focus moves the layer with it, any other node moves on the ground plane (x, z).
class RTSActionMoveTo : public platform::ActionInterval {
public:
    // An autoreleased action.
    static RTSActionMoveTo* create(float duration, const platform::Vec2& point);
    bool initWithDuration(float duration, const platform::Vec2& point);

    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    // The way back ends at the same point.
    platform::ActionInterval* reverse() const override;
    // Not copied.
    platform::ActionInterval* clone() const override { return nullptr; }
    platform::ActionInterval* copyWithZone(void* /*zone*/) const { return nullptr; }

    const platform::Vec2& getTargetPoint() const { return point_; }

private:
    RTSActionMoveTo() : ActionInterval(0) {}

    platform::Vec2 point_;
    platform::Vec2 start_;
};

} // namespace Quarvel
