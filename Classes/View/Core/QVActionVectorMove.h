#pragma once

#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// The fling after a drag: the node glides on along an angle and slows down, each frame's
// step added to wherever the node is by then, so that a drag meanwhile stays in effect.
class QVActionVectorMove : public platform::ActionInterval {
public:
    // angle in radians; speed the first step before decay; decay the share of the speed
    // spent per frame (until half time, then 0.04).
    static QVActionVectorMove* create(float duration, float angle, float speed, float decay);
    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    // Cannot be copied: a sequence holding one must not be cloned or reversed.
    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }
    virtual QVActionVectorMove* copyWithZone(void* /*zone*/) { return nullptr; }
    // The same fling the other way round.
    virtual QVActionVectorMove* reverse();

    float getAngle() const { return angle_; }
    float getInitialSpeed() const { return initialSpeed_; }
    float getDecay() const { return decay_; }

private:
    QVActionVectorMove(float duration, float angle, float speed, float decay)
        : ActionInterval(duration), angle_(angle), initialSpeed_(speed), decay_(decay) {}
    float currentSpeed_ = 0;
    float angle_;
    float initialSpeed_;
    float decay_;
};

} // namespace Quarvel
