#include "Engine/Move/RTSActionMoveTo.h"

#include <cmath>

#include "Foundation/QVGlobals.h"
#include "View/UI/QVGameLayer.h"

namespace Quarvel {

RTSActionMoveTo* RTSActionMoveTo::create(float duration, const platform::Vec2& point) {
    RTSActionMoveTo* action = new RTSActionMoveTo();
    action->initWithDuration(duration, point);
    action->autorelease();
    return action;
}

bool RTSActionMoveTo::initWithDuration(float duration, const platform::Vec2& point) {
    duration_ = duration > 0 ? duration : 0;
    point_ = point;
    return true;
}

void RTSActionMoveTo::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    const platform::Vec3 p = target ? target->getPosition3D() : platform::Vec3();
    start_ = platform::Vec2(p.x, p.z);
}

void RTSActionMoveTo::update(float t) {
    if (!target_) return;
    const float dx = point_.x - start_.x;
    const float dy = point_.y - start_.y;
    const float length = std::sqrt(dx * dx + dy * dy) * t;
    const float a = std::atan2(dy, dx);
    const platform::Vec2 p(start_.x + length * std::cos(a), start_.y + length * std::sin(a));
    if (target_ == QVGlobals::shared()->gameLayer) {
        target_->setPosition(p);
    } else {
        target_->setPosition3D(platform::Vec3(p.x, 0, p.y));
    }
}

platform::ActionInterval* RTSActionMoveTo::reverse() const {
    return create(duration_, point_);
}

} // namespace Quarvel
