/*
 * Lifts the inherited unit display to flight height and lets slow aircraft bob around it. The
 * overrides call the inherited method first, so the height set here has the last word.
 */
#include "Engine/Display/RTSAirUnitDisplay.h"

#include <cmath>

#include "Foundation/RTSSprite.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

namespace {
constexpr float kHoverBelowSpeed = 10;   // slower aircraft hover in place
constexpr float kHoverRate = 0.05f;      // radians per frame
constexpr float kHoverAmplitude = 10;

void raise(RTSSprite* sprite, float height) {
    if (!sprite) return;
    const platform::Vec3 p = sprite->getPosition3D();
    sprite->setPosition3D(platform::Vec3(p.x, height, p.z));
}
}

void RTSAirUnitDisplay::setConfig(const RTSConfig::RTSCfgDisplay* record) {
    RTSUnitDisplay::setConfig(record);
    const RTSConfig::RTSCfgUnit* type = unit && unit->getModel() ? unit->getModel()->getConfig() : nullptr;
    // A speed of exactly 10 does not hover, nor does a unit without a type record.
    hover = type && type->mover().speed() < kHoverBelowSpeed;
}

void RTSAirUnitDisplay::attach() {
    RTSUnitDisplay::attach();
    raise(sprite, static_cast<float>(flightHeight));
}

void RTSAirUnitDisplay::tick(float dt) {
    RTSUnitDisplay::tick(dt);
    // At tick 31 the sine is almost 1, about 10 above flight height; a full swing takes about 126
    // ticks.
    const float bob = hover ? std::sin(tickCount * kHoverRate) * kHoverAmplitude : 0;
    raise(sprite, static_cast<float>(flightHeight) + bob);
}

} // namespace Quarvel
