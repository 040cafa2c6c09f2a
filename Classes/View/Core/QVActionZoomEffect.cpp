#include "View/Core/QVActionZoomEffect.h"

#include <cmath>

#include "Engine/RTSDirector.h"
#include "View/UI/QVGameLayer.h"

namespace Quarvel {

namespace {
// Newton steps per frame, and how close (screen points) the ground point must come.
constexpr int kPanSteps = 4;
constexpr float kPanTolerance = 0.05f;
}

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
    // The camera's projection is not linear in the pan, so the pan that brings the ground
    // point back under the screen point is found in a few Newton steps, each measuring
    // how the point moves on screen for a pan of one unit along x and along z.
    RTSDirector* director = RTSDirector::getInstance();
    const platform::Vec3 ground(groundPoint_.x, 0, groundPoint_.y);
    for (int step = 0; step < kPanSteps; ++step) {
        const platform::Vec2 now = director->convertToUI(ground);
        const float ex = screenPoint_.x - now.x, ey = screenPoint_.y - now.y;
        if (std::fabs(ex) < kPanTolerance && std::fabs(ey) < kPanTolerance) return;
        const platform::Vec2 at = layer->getPos();
        layer->setPosition(platform::Vec2(at.x + 1, at.y));
        const platform::Vec2 alongX = director->convertToUI(ground);
        layer->setPosition(platform::Vec2(at.x, at.y + 1));
        const platform::Vec2 alongZ = director->convertToUI(ground);
        const double ax = alongX.x - now.x, ay = alongX.y - now.y;
        const double bx = alongZ.x - now.x, by = alongZ.y - now.y;
        const double det = ax * by - bx * ay;
        if (!(std::fabs(det) > 1e-9)) {
            layer->setPosition(at);
            return;
        }
        const double dx = (ex * by - bx * ey) / det;
        const double dz = (ax * ey - ex * ay) / det;
        layer->setPosition(platform::Vec2(static_cast<float>(at.x + dx), static_cast<float>(at.y + dz)));
        // A step that does not bring the point closer (a clamped pan, a camera that does
        // not see the ground move) is taken back.
        const platform::Vec2 moved = director->convertToUI(ground);
        const float fx = screenPoint_.x - moved.x, fy = screenPoint_.y - moved.y;
        if (fx * fx + fy * fy >= ex * ex + ey * ey) {
            layer->setPosition(at);
            return;
        }
    }
}

platform::ActionInterval* QVActionZoomEffect::clone() const {
    return create(duration_, targetScale_, screenPoint_, groundPoint_);
}

} // namespace Quarvel
