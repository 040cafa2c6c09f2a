/*
 * Carries a shot from launch to reuse. onCreate() turns the start and end points in the projectile
 * model into a flight time and a mover setup, and tick() then counts frames, moves the shot and
 * calls onHit() when the time is up. The in-use flag is cleared once the shot is done, which the
 * kinds at the end decide differently: shells one tick after the hit, blows at once, beams through
 * their display. The model has to be set before onCreate(), and each relaunch needs onCreate()
 * again to reset the hit flag.
 */
#include "Engine/Projectile/IRTSProjectile.h"

#include <cmath>

#include "Engine/Display/IRTSDisplay.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Projectile/IRTSProjectileModel.h"
#include "Engine/RTSAudio.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {

constexpr RTSConfig::RTS_AUDIO_EVENT kAudioDie = RTSConfig::RTS_AUDIO_EVENT_DIE;
constexpr RTSConfig::RTS_AUDIO_EVENT kAudioHitBiological = RTSConfig::RTS_AUDIO_EVENT_HIT_BIOLOGICAL;
constexpr RTSConfig::RTS_AUDIO_EVENT kAudioHitMechanical = RTSConfig::RTS_AUDIO_EVENT_HIT_MECHANICAL;
constexpr RTSConfig::RTS_AUDIO_EVENT kAudioHitStructure = RTSConfig::RTS_AUDIO_EVENT_HIT_STRUCTURE;
constexpr int kNoAngle = 100000000;

uint32_t s_creations = 0;
uint32_t s_laserCreations = 0;

// When this is false, onCreate() leaves the flight time at 0 and the shot hits in its first tick.
bool movesByDefinition(const IRTSMove* mover) {
    const IRTSMoveModel* model = mover ? mover->getModel() : nullptr;
    return model && model->getConfig() && model->getConfig()->type() != RTS_MOVER_TYPE_NONE;
}

// The mover flies the projectile's own start and end points.
void copyFlightEnds(const IRTSProjectileModel* from, IRTSMoveModel* to) {
    to->setStartX(from->getStartX());
    to->setStartY(from->getStartY());
    to->setStartZ(from->getStartZ());
    to->setEndX(from->getEndX());
    to->setEndY(from->getEndY());
    to->setEndZ(from->getEndZ());
}

} // namespace

// Counting up before returning makes 1 the first id after a reset.
uint32_t IRTSProjectile::nextCreationId() { return ++s_creations; }
uint32_t IRTSProjectile::nextLaserCreationId() { return ++s_laserCreations; }
void IRTSProjectile::resetCreationIds() {
    s_creations = 0;
    s_laserCreations = 0;
}

void IRTSProjectile::setModel(IRTSUnitModel* model) {
    IRTSUnit::setModel(model);
    // A model of another kind leaves this null. onCreate(), onHit() and tick() check for that,
    // while launch() relies on its caller having done so.
    projectileModel_ = dynamic_cast<IRTSProjectileModel*>(model);
}

void IRTSProjectile::countFrame(float dt) { IRTSTick::tick(dt); }

bool IRTSProjectile::isPictureVisible() const {
    RTSSprite* sprite = display_ ? display_->getDisplaySprite() : nullptr;
    // A shot without a display counts as not visible, so nothing delays its release after the hit.
    return sprite && display_->isAttached() && sprite->isVisible();
}

void IRTSProjectile::launch(bool assignId) {
    IRTSProjectileModel* m = projectileModel_;
    if (display_) display_->attach();
    m->setPosition3D(platform::Vec3(m->getStartX(), m->getStartY(), m->getStartZ()));
    // The flat position is the ground plane: its second coordinate takes the start's z, and the
    // height is left out.
    m->setPosition(platform::Vec2(m->getStartX(), m->getStartZ()));
    m->setInUse(true);
    // Clearing the flag lets onHit() work again on a reused shot.
    m->setHit(false);
    if (assignId) m->setId(nextCreationId());
}

void IRTSProjectile::onCreate() {
    IRTSProjectileModel* m = projectileModel_;
    if (!m) return;
    m->setFrameBeforeHit(0);
    // A count left over from the previous flight could reach the new flight time too early.
    tickCount = 0;
    if (movesByDefinition(mover_)) {
        IRTSMoveModel* moveModel = mover_->getModel();
        IRTSUnit* source = m->getSourceUnit();
        IRTSUnit* startUnit = m->getStartUnit();
        moveModel->firedFromAir = source && source->isAir();
        platform::Vec2 s(m->getStartX(), m->getStartZ());
        if (startUnit && startUnit->getModel()) s = startUnit->getModel()->getPosition();
        const platform::Vec2 end(m->getEndX(), m->getEndZ());
        // Measured before the start is moved to the muzzle below, so the flight time depends on
        // the start unit's position or, without one, on the start the model came with.
        m->setFrameBeforeHit(static_cast<int32_t>(mover_->getPassingFrameByDistance(s.distance(end))));
        // A shot that chains from a start unit leaves from that unit's hit point. Without a source
        // the start stays as it was given.
        if (source) {
            // The shot starts where the battle's model puts the muzzle, whatever is on
            // screen: the camera of a replay zooms, its pictures lag, and neither may bend
            // a shell's flight.
            const platform::Vec3 start = startUnit && startUnit->getModel()
                                             ? startUnit->getHitPoint3D(platform::Vec2(1000000, 1000000))
                                             : source->getLaunchPoint3D();
            m->setStartX(start.x);
            m->setStartY(start.y);
            m->setStartZ(start.z);
        }
        const RTSCfgUnit* type = m->getConfig();
        const RTS_DISPLAY_TYPE displayType =
            type && type->has_display() ? type->display().displaytype() : RTSCfgDisplay().displaytype();
        // A missile leaves from the ground under the muzzle.
        if (displayType == RTS_DISPLAY_TYPE_PROJECTILE_MISSILE) m->setStartY(0);
        const float dx = m->getEndX() - m->getStartX();
        const float dz = m->getEndZ() - m->getStartZ();
        const float heading = IRTSMove::heading(m->getStartX(), m->getStartZ(), m->getEndX(), m->getEndZ());
        // Only the ground distance counts: dx = 30 and dz = 40 give 50 whatever the height
        // difference.
        const float distance = std::sqrt(dx * dx + dz * dz);
        moveModel->setAngle(heading);
        moveModel->setTargetAngle(heading);
        moveModel->setTangentialAngle(kNoAngle);
        moveModel->setTotalDistance(distance);
        moveModel->setTargetDistance(distance);
        moveModel->finalApproach = true;
        // Has to follow the changes to the start above, or the mover would fly from the old point.
        copyFlightEnds(m, moveModel);
        moveModel->setX(m->getStartX());
        moveModel->setY(0);
        moveModel->setZ(m->getStartZ());
        moveModel->setSpeed(0);
        moveModel->brakeEnabled = false;
    }
    // Comes last because it places the shot at the final start point. Shots without a working
    // mover are launched here too.
    launch(true);
}

void IRTSProjectile::onHit() {
    IRTSProjectileModel* m = projectileModel_;
    if (!m || m->isHit()) return;
    // Marked first: an effect that ends the battle mid-way must not hit twice.
    m->setHit(true);
    RTSEffectFactory::shared()->applyEffects(m->getSourceUnit(), m->getTargetUnit(),
                                             platform::Vec2(m->getEndX(), m->getEndZ()), m->getEffects(),
                                             m->getEffectCallHistory(), m->getEffectTargetHistory(),
                                             m->getStartUnit());
}

void IRTSProjectile::tick(float dt) {
    countFrame(dt);
    IRTSProjectileModel* m = projectileModel_;
    if (mover_) mover_->tick(dt);
    if (display_) {
        if (!display_->isAttached()) {
            display_->dettach();
        } else {
            display_->tick(dt);
            // The sound is tied to the moment the picture detaches during its own tick, so it is
            // not repeated in later frames.
            if (!display_->isAttached()) playHitSound();
        }
    }
    if (!m) return;
    // This stays true after the flight time is reached: with 12 frames, the tick that counts 12
    // applies the effects, and the calls after it return at once because the shot is marked hit.
    if (tickCount >= m->getFrameBeforeHit()) onHit();
    // A shot that has hit remains in use while its picture still shows, so the picture is not cut
    // off by a relaunch.
    if (m->isHit() && !isPictureVisible()) m->setInUse(false);
}

void IRTSProjectile::playHitSound() {
    IRTSProjectileModel* m = projectileModel_;
    IRTSUnit* target = m ? m->getTargetUnit() : nullptr;
    if (!target || !m->getConfig2() || !m->getConfig()) return;
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function.
    const std::string& type = target->getModel() ? target->getModel()->getType() : std::string();
    RTSConfig::RTS_AUDIO_EVENT event = kAudioHitBiological;
    // Mechanical is tested first, so a structure of a mechanical type gets the mechanical sound;
    // whatever is neither sounds biological.
    if (RTSUnitAttributesUtil::isMechanical(type)) {
        event = kAudioHitMechanical;
    } else if (target->isStructure()) {
        event = kAudioHitStructure;
    }
    RTSAudio::shared()->notify(m->getConfig()->id(), event);
    RTSAudio::shared()->notify(m->getConfig()->id(), kAudioDie);
}

void IRTSProjectileModel::hashState(RTSBattleHash& hash) const {
    hashFields(hash, id);
    hash.begin("shot");
    hash.add("inUse", inUse);
    hash.add("hit", hit);
    hash.addUnit("source", sourceUnit);
    hash.addUnit("target", targetUnit);
    hash.addUnit("startUnit", startUnit);
    hash.add("weapon", weapon ? weapon->id() : std::string());
    hash.add("frameBeforeHit", frameBeforeHit);
    hash.add("startX", startX);
    hash.add("startY", startY);
    hash.add("startZ", startZ);
    hash.add("endX", endX);
    hash.add("endY", endY);
    hash.add("endZ", endZ);
    // The size goes in ahead of the items, so that moving an entry from the effects to the calls
    // changes what is fed.
    hash.add("effects", static_cast<int32_t>(effects.size()));
    for (const std::string& effect : effects) hash.add("effect", effect);
    hash.add("calls", static_cast<int32_t>(effectCallHistory.size()));
    for (const std::string& call : effectCallHistory) hash.add("call", call);
    for (uint32_t target : effectTargetHistory) hash.add("targetHistory", hash.idOf(target));
}

// --- the kinds -----------------------------------------------------------------------

void RTSProjectileFire::tick(float dt) {
    countFrame(dt);
    IRTSProjectileModel* m = getProjectileModel();
    if (!m) return;
    // The tick that hits returns with the shot still in use; the next one finds the flag set,
    // plays the sounds and releases it. The display is not ticked here.
    if (!m->isHit()) {
        if (mover_) mover_->tick(dt);
        if (tickCount >= m->getFrameBeforeHit()) onHit();
        return;
    }
    playHitSound();
    m->setInUse(false);
    if (display_) display_->dettach();
}

void RTSProjectileLaser::onCreate() {
    IRTSProjectileModel* m = getProjectileModel();
    if (!m) return;
    // A beam runs on the ground from the muzzle (or the unit it chains from) to the
    // target, both from the battle's model.
    const platform::Vec2 none(1000000, 1000000);
    // The end follows the target's hit point; with no target, the end already in the model is
    // kept. Frame counters are left alone because the beam's tick does not read them.
    IRTSUnit* target = m->getTargetUnit();
    if (target && target->getModel()) {
        const platform::Vec3 end = target->getHitPoint3D(none);
        m->setEndX(end.x);
        m->setEndY(0);
        m->setEndZ(end.z);
    }
    IRTSUnit* startUnit = m->getStartUnit();
    IRTSUnit* source = m->getSourceUnit();
    // The unit the beam chains from takes precedence over the shooter. If the chosen unit has no
    // model, the given start is kept.
    IRTSUnit* from = startUnit ? startUnit : source;
    if (from && from->getModel()) {
        const platform::Vec3 start = startUnit ? from->getHitPoint3D(none) : from->getLaunchPoint3D();
        m->setStartX(start.x);
        m->setStartY(0);
        m->setStartZ(start.z);
    }
    if (display_) display_->attach();
    m->setInUse(true);
    m->setHit(false);
    // Beams use their own counter, so firing one does not shift the ids of other shots.
    m->setId(nextLaserCreationId());
}

void RTSProjectileLaser::tick(float dt) {
    // Runs in each frame of the beam, but only the first call after a launch applies the effects.
    onHit();
    if (display_) display_->tick(dt);
    // Without a beam display nothing would ever free the shot.
    IRTSProjectileModel* m = getProjectileModel();
    if (m && !display_) m->setInUse(false);
}

RTS_MOVER_TYPE RTSProjectileVerticleMissile::getMoverType() const {
    // Only this shot drops from above: writing the kind into the type record turned every
    // later shot of the type, a tower's rockets too, into a drop for the rest of the process,
    // so a replay after its battle moved them apart from the recording.
    return RTS_MOVER_TYPE_FLY_Y;
}

void RTSProjectileVerticleMissile::onCreate() {
    IRTSProjectileModel* m = getProjectileModel();
    if (!m) return;
    m->setFrameBeforeHit(0);
    tickCount = 0;
    // Start and end share x and z, so the fall changes the height alone.
    m->setStartX(m->getEndX());
    m->setStartY(kDropHeight);
    m->setStartZ(m->getEndZ());
    if (movesByDefinition(mover_)) {
        IRTSMoveModel* moveModel = mover_->getModel();
        moveModel->setTangentialAngle(kNoAngle);
        const float speed = moveModel->getMaxSpeed();
        // Rounding up keeps the hit from coming before the fall is complete: at speed 30, 2000 /
        // 30 is 66.7 and becomes 67 frames. A speed of 0 skips the division and hits in the first
        // tick.
        m->setFrameBeforeHit(speed > 0 ? static_cast<int32_t>(std::ceil(kDropHeight / speed)) : 0);
        copyFlightEnds(m, moveModel);
    }
    // Passing false keeps the id the model already has and leaves the shared counter untouched.
    launch(false);
}

void RTSProjectileMelee::tick(float /*dt*/) {
    // The effects run while the blow is still marked in use, so it is not up for reuse until they
    // are done.
    onHit();
    if (IRTSProjectileModel* m = getProjectileModel()) m->setInUse(false);
}

} // namespace Quarvel
