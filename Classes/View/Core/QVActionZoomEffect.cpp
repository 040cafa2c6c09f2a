#include "View/Core/QVActionZoomEffect.h"

#include "Engine/RTSDirector.h"
#include "View/UI/QVGameLayer.h"

namespace Quarvel {

QVActionZoomEffect* QVActionZoomEffect::create(float duration, float targetScale, const platform::Vec2& screenPoint,
                                               const platform::Vec2& groundPoint) {
    QVActionZoomEffect* action = new QVActionZoomEffect(duration, targetScale, screenPoint, groundPoint);
    action->autorelease();
    return action;
}

void QVActionZoomEffect::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) startScale_ = target->getScale();
}

void QVActionZoomEffect::update(float t) {
    if (!target_) return;
    target_->setScale(startScale_ + (targetScale_ - startScale_) * t);
    QVGameLayer* layer = dynamic_cast<QVGameLayer*>(target_);
    if (!layer) return;
    // The layer's position is the ground position of its world root: moving it by the
    // gap between the ground under the screen point and the kept ground point brings
    // that point back under the screen point, as focusing does for the centre.
    const platform::Vec2 under = RTSDirector::getInstance()->convertToGL(screenPoint_, nullptr);
    const platform::Vec2 at = layer->getPos();
    layer->setPosition(platform::Vec2(at.x + under.x - groundPoint_.x, at.y + under.y - groundPoint_.y));
}

platform::ActionInterval* QVActionZoomEffect::clone() const {
    return create(duration_, targetScale_, screenPoint_, groundPoint_);
}

} // namespace Quarvel
