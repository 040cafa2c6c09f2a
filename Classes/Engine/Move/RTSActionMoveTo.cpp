/*
 * Moves a node along a straight line from where it stands at the start to a fixed point, covering
 * the fraction t of the length. The start is read in startWithTarget(), so that has to run before
 * update(). The game layer is placed by a 2D point, other nodes by x and z at height 0.
 */
#include "Engine/Move/RTSActionMoveTo.h"

#include <cmath>

#include "Foundation/IQVGameLayer.h"

namespace Quarvel {

namespace {

IQVGameLayer* asGameLayer(platform::Node* node) {
    IQVGameLayer* layer = IQVGameLayer::shared();
    return node && node == layer ? layer : nullptr;
}

} // namespace

RTSActionMoveTo* RTSActionMoveTo::create(float duration, const platform::Vec2& point) {
    RTSActionMoveTo* action = new RTSActionMoveTo();
    action->initWithDuration(duration, point);
    action->autorelease();
    return action;
}

bool RTSActionMoveTo::initWithDuration(float duration, const platform::Vec2& point) {
    // A negative duration counts as 0.
    duration_ = duration > 0 ? duration : 0;
    point_ = point;
    return true;
}

void RTSActionMoveTo::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    IQVGameLayer* layer = asGameLayer(target);
    const platform::Vec3 position = layer ? layer->getPosition3D() : target->getPosition3D();
    start_ = platform::Vec2(position.x, position.z);
}

void RTSActionMoveTo::update(float t) {
    if (!target_) return;
    const float dx = point_.x - start_.x;
    const float dy = point_.y - start_.y;
    // From (0, 0) to (30, 40) at t = 0.5 the length is 25, which gives the point (15, 20).
    const float length = std::sqrt(dx * dx + dy * dy) * t;
    const float angle = std::atan2(dy, dx);
    const platform::Vec2 p(start_.x + length * std::cos(angle), start_.y + length * std::sin(angle));
    if (IQVGameLayer* layer = asGameLayer(target_)) {
        layer->setPosition(p);
    } else {
        target_->setPosition3D(platform::Vec3(p.x, 0, p.y));
    }
}

} // namespace Quarvel
