/*
 * Moves a node by shrinking steps, taking each step off the remaining speed, which starts afresh
 * whenever the action is started on a target.
 */
#include "Engine/QVActionVectorMove.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/Node.h"
#include "Engine/QVGroundPosition.h"

namespace Quarvel {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kMaxStep = 100.0f;     // points a frame
constexpr float kLateDecay = 0.04f;    // the share from half time on
}

QVActionVectorMove* QVActionVectorMove::create(float duration, float angle, float speed, float decay) {
    return platform::autoreleased(new QVActionVectorMove(duration, angle, speed, decay));
}

QVActionVectorMove* QVActionVectorMove::reverse() {
    // Adding pi turns the heading by half a circle; the new action begins at the initial speed,
    // not the current one.
    return create(duration_, angle_ + kPi, initialSpeed_, decay_);
}

void QVActionVectorMove::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    speed_ = initialSpeed_;
}

void QVActionVectorMove::update(float t) {
    platform::Node* node = getTarget();
    if (!node) return;
    if (t >= 0.5f) decay_ = kLateDecay;
    // With speed 3000 and decay 0.05 the share is 150, so the step is capped at 100 and the speed
    // left is 2900.
    const float step = std::min(speed_ * decay_, kMaxStep);
    speed_ -= step;
    const platform::Vec3 at = groundPositionOf(node);
    node->setPosition(platform::Vec2(at.x + step * std::cos(angle_), at.z + step * std::sin(angle_)));
}

} // namespace Quarvel
