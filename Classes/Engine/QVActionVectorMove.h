#pragma once

#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// The inertial glide after a drag of the ground map or the world map: every frame the
// node moves on along its heading by a share of its speed (at most 100 points), and the
// speed falls by that step, so it slows down; from half time on the share is 4 %. The
// step is added to wherever the node is, so a drag meanwhile stays in effect.
class QVActionVectorMove : public platform::ActionInterval {
public:
    // angle in radians on the ground plane; decay: the share of the speed moved a frame.
    static QVActionVectorMove* create(float duration, float angle, float speed, float decay);
    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    // Cannot be copied: a sequence holding one must not be cloned.
    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }
    virtual QVActionVectorMove* copyWithZone(void* /*zone*/) { return nullptr; }
    // The same glide the opposite way.
    virtual QVActionVectorMove* reverse();

    float getSpeed() const { return speed_; }
    float getAngle() const { return angle_; }
    float getDecay() const { return decay_; }

private:
    QVActionVectorMove(float duration, float angle, float speed, float decay)
        : ActionInterval(duration), speed_(speed), angle_(angle), initialSpeed_(speed), decay_(decay) {}

    float speed_;
    float angle_;
    float initialSpeed_;
    float decay_;
};

} // namespace Quarvel
