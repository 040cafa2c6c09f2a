/*
 * Pushes the target along a fixed direction by steps that shrink with each update. Steps are
 * counted per call, not by elapsed time; t only decides when the late decay sets in.
 */
#include "View/Core/QVActionVectorMove.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/Node.h"

namespace Quarvel {

namespace {
constexpr float kLateDecay = 0.04f;
constexpr float kMaxStep = 100;
}

QVActionVectorMove* QVActionVectorMove::create(float duration, float angle, float speed, float decay) {
    auto* action = new QVActionVectorMove(duration, angle, speed, decay);
    action->autorelease();
    return action;
}

QVActionVectorMove* QVActionVectorMove::reverse() {
    return create(duration_, angle_ + static_cast<float>(M_PI), initialSpeed_, decay_);
}

void QVActionVectorMove::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    currentSpeed_ = initialSpeed_;
}

void QVActionVectorMove::update(float t) {
    platform::Node* node = getTarget();
    if (!node) return;
    if (t >= 0.5f) decay_ = kLateDecay;
    // The cap also limits what the speed loses: 1000 at decay 0.2 would step 200, is cut to 100
    // and leaves 900.
    const float step = std::min(currentSpeed_ * decay_, kMaxStep);
    currentSpeed_ -= step;
    const platform::Vec3 at = node->getPosition3D();
    node->setPosition(platform::Vec2(at.x + step * std::cos(angle_), at.z + step * std::sin(angle_)));
}

} // namespace Quarvel
