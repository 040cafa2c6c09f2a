/*
 * Sets the scale first, then shifts the node by however far the ground under the screen point has
 * strayed from the wanted ground point.
 */
#include "View/Core/QVActionZoomEffect.h"

#include "Engine/RTSDirector.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

QVActionZoomEffect* QVActionZoomEffect::create(float duration, float targetScale, const platform::Vec2& screenPoint,
                                               const platform::Vec2& groundPoint) {
    auto* action = new QVActionZoomEffect(duration, targetScale, screenPoint, groundPoint);
    action->autorelease();
    return action;
}

void QVActionZoomEffect::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation: from scale 1 to 3 the change is 2, so t 0.5 gives 2.
    startScale_ = target ? target->getScale() : 0;
    scaleChange_ = targetScale_ - startScale_;
}

void QVActionZoomEffect::update(float t) {
    platform::Node* node = getTarget();
    if (!node) return;
    node->setScale(startScale_ + scaleChange_ * t);
    // Converted after the scaling, so the drift includes it.
    const platform::Vec2 p = RTSDirector::getInstance()->convertToGL(screenPoint_, node);
    const platform::Vec3 at = node->getPosition3D();
    node->setPosition(platform::Vec2(at.x + p.x - groundPoint_.x, at.z + p.y - groundPoint_.y));
}

} // namespace Quarvel
