#include "Engine/Effect/QVGiblet.h"

#include <algorithm>
#include <cmath>

#include "Engine/Effect/QVGiblets.h"
#include "Foundation/RTSDirector.h"
#include "Foundation/QVTextureController.h"

namespace Quarvel {

namespace {
constexpr const char* kImage = "images/giblet.png";
constexpr float kShortestDelay = 0.01f;
constexpr float kShortestFlight = 0.3f;
constexpr float kRisePerSecond = 50;   // the arc's height per second of flight
constexpr float kLanding = 1.2f;       // the flight ends at this share of its duration
}

QVGiblet* QVGiblet::create() {
    return platform::createAutoreleased<QVGiblet>();
}

bool QVGiblet::init() {
    if (!platform::Sprite::init()) return false;
    QVTextureController::shared()->setTexture(this, kImage);
    setVisible(false);
    RTSDirector::getInstance()->setAerialView(this, RTSDirector::NO_ANGLE);
    return true;
}

void QVGiblet::init(int serial, const platform::Vec2& /*start*/, const platform::Vec2& targetPoint, int size,
                    float startDelay) {
    id = serial;
    target = targetPoint;
    delay = startDelay <= 0.00001f ? kShortestDelay : startDelay;
    duration = std::max(static_cast<float>(std::sqrt(size * 0.3) * 0.2), kShortestFlight);
    elapsed = 0;
    phase = 0;
}

void QVGiblet::clear() {
    id = 0;
    removeFromParent();
}

void QVGiblet::arrived() {
    stopAllActions();
    if (getParent()) QVGiblets::remove(this);
}

void QVGiblet::update(float dt) {
    if (id < 1) return;
    elapsed += dt;
    if (elapsed < delay) return;
    const platform::Vec3 p = getPosition3D();
    if (phase == 0) {
        from = platform::Vec2(p.x, p.z);
        phase = 1;
    }
    // Ground: straight to the target; height: up for half the flight, down for the rest.
    const float u = std::min((elapsed - delay) / duration, 1.0f);
    const float peak = kRisePerSecond * duration;
    const float height = peak * (1 - std::fabs(2 * u - 1));
    setPosition3D(platform::Vec3(from.x + (target.x - from.x) * u, height, from.y + (target.y - from.y) * u));
    if (phase == 1 && elapsed >= delay + duration / 2) phase = 2;
    if (phase == 2 && elapsed > duration * kLanding) {
        id = 0;
        arrived();
    }
}

} // namespace Quarvel
