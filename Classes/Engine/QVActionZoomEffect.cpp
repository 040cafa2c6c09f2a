/*
 * Scales a node from its current scale to a target scale and, after each change, shifts it so that
 * the chosen ground point returns under the screen point.
 */
#include "Engine/QVActionZoomEffect.h"

#include "Foundation/RTSDirector.h"
#include "Platform/Scene/Node.h"
#include "Engine/QVGroundPosition.h"

namespace Quarvel {

QVActionZoomEffect* QVActionZoomEffect::create(float duration, float targetScale, const platform::Vec2& screenPoint,
                                               const platform::Vec2& groundPoint) {
    return platform::autoreleased(new QVActionZoomEffect(duration, targetScale, screenPoint, groundPoint));
}

platform::ActionInterval* QVActionZoomEffect::clone() const {
    return create(duration_, targetScale_, screenPoint_, groundPoint_);
}

void QVActionZoomEffect::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start of the run, not at creation, so the zoom begins at whatever scale the node
    // has by then.
    startScale_ = target ? target->getScale() : 1.0f;
    scaleChange_ = targetScale_ - startScale_;
}

void QVActionZoomEffect::update(float t) {
    platform::Node* node = getTarget();
    if (!node) return;
    // Must precede the conversion below, which has to see the new scale. From scale 1 to 2, t =
    // 0.5 gives 1.5.
    node->setScale(startScale_ + scaleChange_ * t);
    const platform::Vec2 under = RTSDirector::getInstance()->convertToGL(screenPoint_, node);
    // If the ground x under the screen point is now 110 and should be 100, the layer moves by +10.
    const platform::Vec2 drift(under.x - groundPoint_.x, under.y - groundPoint_.y);
    const platform::Vec3 at = groundPositionOf(node);
    node->setPosition(platform::Vec2(at.x + drift.x, at.z + drift.y));
}

} // namespace Quarvel
