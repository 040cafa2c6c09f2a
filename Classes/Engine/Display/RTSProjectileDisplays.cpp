/*
 * Draws flames, laser beams and missiles from the start, end and source unit in the projectile's
 * model. The shots of one source unit share a single flame, counted by attach() and dettach() in
 * static maps. A beam fades out through its own action while tick() counts the time until the shot
 * is free again. A missile's picture follows its unit until the target is nearer than the picture
 * is long. attach() has to come before tick() and dettach(), because it sets up the picture and
 * the counts they work with.
 */
#include <cmath>
#include <cstdlib>

#include "Engine/Display/RTSBattleLayers.h"
#include "Engine/Display/RTSProjectileFireDisplay.h"
#include "Engine/Display/RTSProjectileLaserDisplay.h"
#include "Engine/Display/RTSProjectileMissileDisplay.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Projectile/IRTSProjectile.h"
#include "Engine/Projectile/IRTSProjectileModel.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVRandom.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Scene/ActionInterval.h"
#include "Foundation/QVActionRemove.h"

namespace Quarvel {

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
// Has to match kBeamSeconds: the action removes the picture after this time, while tick() frees
// the shot after the other.
constexpr float kBeamFade = 0.6f;
constexpr double kBeamSeconds = 0.6;   // the fade, counted in battle time
constexpr float kNoAngle = RTSDirector::NO_ANGLE;
constexpr float kSquarePicture = 1.1f;   // below this aspect ratio a missile spins
constexpr int kSpinPerFrame = -10;

// Gives null for a null unit, for one that is no projectile and for one without a model, so
// callers need just one check.
IRTSProjectileModel* projectileOf(IRTSUnit* unit) {
    auto* projectile = dynamic_cast<IRTSProjectile*>(unit);
    return projectile ? projectile->getProjectileModel() : nullptr;
}

IRTSMoveModel* moverOf(IRTSUnit* unit) {
    return unit && unit->getMover() ? unit->getMover()->getModel() : nullptr;
}

int effectIdOf(const RTSConfig::RTSCfgDisplay* config) {
    return config ? std::atoi(config->displayid().c_str()) : 0;
}

// The width is 0 when the item or its static state is missing, and callers must be ready for that.
int staticFrameWidth(int itemId) {
    QVItem* item = QVConfigs::shared()->getItem(itemId);
    const QVItem::STATE_DATA* state = item ? item->getState("static") : nullptr;
    return state ? state->frameW : 0;
}

platform::Vec3 startOf(const IRTSProjectileModel* m) {
    return platform::Vec3(m->getStartX(), m->getStartY(), m->getStartZ());
}
platform::Vec3 endOf(const IRTSProjectileModel* m) {
    return platform::Vec3(m->getEndX(), m->getEndY(), m->getEndZ());
}
}

// --- fire ----------------------------------------------------------------------------

std::map<uint32_t, int> RTSProjectileFireDisplay::m_dictProjectileCount;
// Holds one reference to each flame, by source unit id. A null entry records that the spawn gave
// nothing, so the unit's further shots do not try again while it exists.
std::map<uint32_t, RTSSprite*> RTSProjectileFireDisplay::m_dictFireDisplay;

void RTSProjectileFireDisplay::purge() {
    // With the counts gone too, a dettach() of a shot still in flight finds neither a count nor a
    // flame and does nothing.
    m_dictProjectileCount.clear();
    for (auto& entry : m_dictFireDisplay) {
        if (entry.second) entry.second->release();
    }
    m_dictFireDisplay.clear();
}

int RTSProjectileFireDisplay::getProjectileCount(uint32_t unitId) {
    auto it = m_dictProjectileCount.find(unitId);
    return it == m_dictProjectileCount.end() ? 0 : it->second;
}

RTSSprite* RTSProjectileFireDisplay::getFireDisplay(uint32_t unitId) {
    auto it = m_dictFireDisplay.find(unitId);
    return it == m_dictFireDisplay.end() ? nullptr : it->second;
}

void RTSProjectileFireDisplay::attach() {
    IRTSProjectileModel* model = projectileOf(unit);
    if (!model) return;
    IRTSUnit* source = model->getSourceUnit();
    // Shots without a source unit, or whose source has no model, all share key 0 and therefore one
    // flame.
    const uint32_t k = source && source->getModel() ? source->getModel()->getId() : 0;
    // Counted before the returns below, because dettach() counts down whether or not there was a
    // picture.
    ++m_dictProjectileCount[k];
    const int e = effectIdOf(config);
    if (!QVConfigs::shared()->getItem(e)) return;
    auto found = m_dictFireDisplay.find(k);
    if (found == m_dictFireDisplay.end()) {
        RTSSprite* flame = RTSEffects::shared()->spawn(e, RTS_POINT3D_NONE(), EFFECTS_LAYER_MODE_AUTO);
        if (flame) flame->retain();
        found = m_dictFireDisplay.emplace(k, flame).first;
    }
    RTSSprite* flame = found->second;
    if (!flame) return;
    IQVGameLayer* layer = battleGameLayer();
    if (!flame->getParent() && layer) layer->getUpperBuildingEffectLayer()->addChild(flame);
    flame->setPosition3D(startOf(model));
    IRTSMoveModel* mover = moverOf(unit);
    QVRandom* random = QVGlobals::shared()->random;   // the flame's flicker is only drawn
    const float jitter = random ? static_cast<float>(random->nextInt(-10, 10)) : 0;
    // The newest shot places and turns the shared flame: a target angle of 90 with a jitter of -4
    // gives 86.
    flame->setParticleRotation((mover ? mover->getTargetAngle() : 0) + jitter);
}

void RTSProjectileFireDisplay::dettach() {
    IRTSProjectileModel* model = projectileOf(unit);
    if (!model) return;
    IRTSUnit* source = model->getSourceUnit();
    const uint32_t k = source && source->getModel() ? source->getModel()->getId() : 0;
    auto count = m_dictProjectileCount.find(k);
    if (count != m_dictProjectileCount.end()) {
        // With three shots in flight, the first two calls only count down; the third reaches 0,
        // erases the count and goes on to end the flame.
        if (--count->second > 0) return;
        const bool last = count->second == 0;
        m_dictProjectileCount.erase(count);
        if (!last) return;
    }
    auto flame = m_dictFireDisplay.find(k);
    if (flame == m_dictFireDisplay.end()) return;
    if (flame->second) {
        // The particles are stopped first, since the release may destroy the sprite.
        flame->second->stopParticles();
        flame->second->release();
    }
    m_dictFireDisplay.erase(flame);
}

// --- laser ---------------------------------------------------------------------------

void RTSProjectileLaserDisplay::attach() {
    IRTSProjectileModel* model = projectileOf(unit);
    if (!model) return;
    const platform::Vec3 s3 = startOf(model);
    const platform::Vec3 e3 = endOf(model);
    // Length and angle are measured on the ground plane: z takes the place of y, and the height is
    // ignored.
    const platform::Vec2 s(s3.x, s3.z), t(e3.x, e3.z);
    const int e = effectIdOf(config);
    // Looked up while there is no beam yet; a later attach() that still holds one reuses the
    // width.
    if (!sprite) pictureLength = staticFrameWidth(e);
    beamSeconds = 0;
    RTSSprite* beam = RTSEffects::shared()->spawn(e, RTS_POINT3D_NONE(), EFFECTS_LAYER_MODE_AUTO);
    // This may store null, which tick() takes as a beam that is already over.
    setDisplaySprite(beam);
    if (beam) {
        beam->setVisible(true);
        beam->setPosition3D(s3);
        // The picture is stretched to this distance: 300 with a picture 150 wide gives a scale of
        // 2.
        const float length = std::hypot(t.x - s.x, t.y - s.y);
        // A picture without width cannot be stretched; it is drawn at its own size.
        if (beam->getBody()) beam->getBody()->setScaleX(pictureLength > 0 ? length / pictureLength : 1.0f);
        // A target straight along +z gives 90, so the beam is turned by -90.
        const float a = std::atan2(t.y - s.y, t.x - s.x) * kRadiansToDegrees;
        beam->setRotation3D(platform::Vec3(-90, -a, 0));
        beam->runAction(platform::Sequence::create({platform::FadeOut::create(kBeamFade), QVActionRemove::create()}));
    }
    // A beam has no flight time, so the effects at the shooter and those at the end point are both
    // shown at once.
    showParticles(RTSConfig::RTS_PARTICLE_TAG_CREATE, model->getSourceUnit());
    showParticles(RTSConfig::RTS_PARTICLE_TAG_DEAD, e3, kNoAngle);
}

void RTSProjectileLaserDisplay::tick(float dt) {
    IRTSProjectileModel* model = projectileOf(unit);
    if (!model) return;
    beamSeconds += dt;
    // Without a beam there is nothing to wait for: the shot is free at once.
    if (!sprite || beamSeconds >= kBeamSeconds) model->setInUse(false);
}

// --- missile -------------------------------------------------------------------------

RTSProjectileMissileDisplay::~RTSProjectileMissileDisplay() {
    // Hides the picture while it is still held; the base destructor, which runs afterwards,
    // releases it.
    clear();
}

void RTSProjectileMissileDisplay::setConfig(const RTSConfig::RTSCfgDisplay* record) {
    IRTSDisplay::setConfig(record);
    // Kept because tick() compares it with the remaining distance each time.
    pictureLength = staticFrameWidth(effectIdOf(record));
}

void RTSProjectileMissileDisplay::attach() {
    IRTSProjectileModel* model = projectileOf(unit);
    if (!model) return;
    setDisplaySprite(RTSEffects::shared()->spawn(effectIdOf(config), RTS_POINT3D_NONE(), EFFECTS_LAYER_MODE_AUTO));
    if (sprite) {
        // Stays hidden at the start; tick() shows it once tickCount has moved past 1.
        sprite->setVisible(false);
        IRTSMoveModel* mover = moverOf(unit);
        const float a = mover ? mover->getTargetAngle() : 0;
        if (dynamic_cast<RTSProjectileVerticleMissile*>(unit)) {
            // Falling straight down: the picture stands on its nose.
            sprite->setRotation3D(platform::Vec3(0, 0, 90));
        } else {
            sprite->setRotation3D(platform::Vec3(-90, -a, 0));
            // The particles point opposite to the flight: a target angle of 200 gives 20.
            sprite->setParticleRotation(a - 180);
        }
        sprite->setPosition3D(startOf(model));
    }
    showParticles(RTSConfig::RTS_PARTICLE_TAG_CREATE, model->getSourceUnit());
    showParticles(RTSConfig::RTS_PARTICLE_TAG_TARGET, endOf(model), kNoAngle);
    // Counted from 0 for each flight, because tick() treats a count of 1 specially and derives the
    // spin from the count.
    tickCount = 0;
    attached = true;
}

void RTSProjectileMissileDisplay::tick(float dt) {
    IRTSTick::tick(dt);
    IRTSMoveModel* m = moverOf(unit);
    IRTSProjectileModel* model = projectileOf(unit);
    if (!m || !model) return;
    const float d = m->getTargetDistance();
    const float length = static_cast<float>(pictureLength);
    // Nothing is drawn at a count of 1 or without a sprite, but the distance is still tested, so a
    // very short shot, or one without a picture, can end here.
    if (!sprite || tickCount == 1) {
        if (d < length) attached = false;
        return;
    }
    if (sprite->isInVisible()) sprite->setVisible(true);
    const float t = static_cast<float>(m->getTangentialAngle());
    const platform::Vec3 p = unit->getModel() ? unit->getModel()->getPosition3D() : platform::Vec3();
    // The picture is set one length short of the end, on the line of flight and at height 0: with
    // the end at x 100, a length of 30 and flight along +x, it lies at x 70.
    if (d < length) {
        if (!sprite->isInVisible() && t != kNoAngle) {
            const float g = std::atan2(model->getEndZ() - p.z, model->getEndX() - p.x);
            sprite->setPosition3D(
                platform::Vec3(model->getEndX() - std::cos(g) * length, 0, model->getEndZ() - std::sin(g) * length));
        }
        // Only the flag changes here; the sprite is kept, and dettach() hides it and shows the
        // impact.
        attached = false;
        return;
    }
    sprite->setPosition3D(p);
    // Shots fired from the air are sorted by the depth of their end point, others by their current
    // depth. The offset keeps the order positive: a depth of -250.5 gives 99749.
    const float depth = m->firedFromAir ? model->getEndZ() : m->getZ();
    sprite->setLocalZOrder(static_cast<int>(std::trunc(depth + 100000)));
    float r = t;
    // A nearly square picture turns 10 degrees per tick instead of following the flight angle:
    // tick 5 gives -50, and tick 36 is back at 0. An unknown ratio of 0 spins too.
    if (aspectRatio < kSquarePicture) r = static_cast<float>((tickCount * kSpinPerFrame) % 360);
    // Needs both particles and a known angle: t of 30 gives 210, which is applied as -210.
    const float q = !sprite->getParticles().empty() && t != kNoAngle ? t + 180 : kNoAngle;
    if (r != kNoAngle) sprite->setRotation3D(platform::Vec3(-90, r, 0));
    if (q != kNoAngle) sprite->setParticleRotation(-q);
}

void RTSProjectileMissileDisplay::dettach() {
    // A hidden picture ends the call, so a second dettach() does not repeat the impact effects. A
    // missile without a sprite still shows them.
    if (sprite && sprite->isInVisible()) return;
    if (sprite) sprite->setVisible(false);
    IRTSProjectileModel* model = projectileOf(unit);
    if (model) showParticles(RTSConfig::RTS_PARTICLE_TAG_DEAD, endOf(model), kNoAngle);
}

void RTSProjectileMissileDisplay::clear() {
    // Unlike dettach(), this shows no impact effects, and a dettach() that follows finds the
    // picture hidden and shows none either.
    if (sprite) sprite->setVisible(false);
}

} // namespace Quarvel
