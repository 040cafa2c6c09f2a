/*
 * Turns a launch request into a projectile on its way. A launch first settles the start and end
 * points, then scatters the end, then looks through the unit manager's projectiles for a free one
 * of the same id and kind, and builds and registers a new one only when none is found. Reused and
 * new shots then take the same path: the model is filled with this launch's data and onCreate is
 * called on the shot.
 */
#include "Engine/Projectile/RTSProjectileFactory.h"

#include "Engine/Display/IRTSDisplay.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Projectile/IRTSProjectile.h"
#include "Engine/Projectile/RTSProjectileModel.h"
#include "Engine/RTSAudio.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {

RTSProjectileFactory* instance = nullptr;
constexpr RTSConfig::RTS_AUDIO_EVENT kAudioCreate = RTSConfig::RTS_AUDIO_EVENT_CREATE;

// The comparison is exact and needs all three coordinates to match, so a caller must pass the
// marker unchanged; a point with only one or two such coordinates counts as a real place.
bool isNone(const platform::Vec3& p) {
    return p.x == RTS_POINT_NONE_VALUE && p.y == RTS_POINT_NONE_VALUE && p.z == RTS_POINT_NONE_VALUE;
}

// A null weapon is treated as type 0. The null returned for a type without a case makes the launch
// end with no shot. The new object is handed to the unit manager by the caller.
IRTSProjectile* makeKind(const RTSCfgWeapon* weapon) {
    switch (weapon ? weapon->projectiletype() : 0) {
    case RTS_PROJECTILE_TYPE_FIRE:
        return new RTSProjectileFire();
    case RTS_PROJECTILE_TYPE_LASER:
        return new RTSProjectileLaser();
    case RTS_PROJECTILE_TYPE_MISSILE:
        // A missile that starts over its target needs its own class; isKind repeats this
        // condition, so the two must be changed together.
        if (weapon->has_startposition() &&
            weapon->startposition() == RTS_ENGINE_WEAPON_PROJECTILE_START_POSITION_TARGET_OVER) {
            return new RTSProjectileVerticleMissile();
        }
        return new RTSProjectileMissile();
    case RTS_PROJECTILE_TYPE_MELEE:
        return new RTSProjectileMelee();
    default:
        return nullptr;
    }
}

// Whether the free shot is of the kind the weapon makes: a drop from above kept for a
// tower's rockets of the same id would fly them as drops.
bool isKind(const IRTSProjectile* shot, const RTSCfgWeapon* weapon) {
    const bool vertical = weapon && weapon->projectiletype() == RTS_PROJECTILE_TYPE_MISSILE &&
                          weapon->has_startposition() &&
                          weapon->startposition() == RTS_ENGINE_WEAPON_PROJECTILE_START_POSITION_TARGET_OVER;
    // Compares two yes/no answers: a vertical missile fits only a weapon that asks for one, and
    // any other shot fits only a weapon that does not. Among the remaining kinds nothing is told
    // apart here, so the id alone decides.
    return (dynamic_cast<const RTSProjectileVerticleMissile*>(shot) != nullptr) == vertical;
}

} // namespace

RTSProjectileFactory* RTSProjectileFactory::shared() {
    if (!instance) instance = new RTSProjectileFactory();
    return instance;
}

void RTSProjectileFactory::purge() {
    // Only the factory goes; the shots stay in the unit manager's list.
    delete instance;
    instance = nullptr;
    IRTSProjectile::resetCreationIds();
}

void RTSProjectileFactory::createProjectile(RTSCfgWeapon* weapon, IRTSUnit* source, IRTSUnit* target,
                                            IRTSUnit* startUnit, const std::vector<std::string>& effects,
                                            const platform::Vec3& start, const platform::Vec3& end) {
    // The empty histories are written into the model too, so a reused shot loses those of its last
    // flight.
    createProjectileWithHistory(weapon, source, target, startUnit, effects, start, end, {}, {});
}

void RTSProjectileFactory::createProjectileWithHistory(RTSCfgWeapon* weapon, IRTSUnit* source, IRTSUnit* target,
                                                       IRTSUnit* startUnit, const std::vector<std::string>& effects,
                                                       const platform::Vec3& start, const platform::Vec3& end,
                                                       const std::vector<std::string>& callHistory,
                                                       const std::vector<uint32_t>& targetHistory) {
    // Leaves before the scatter, so a refused launch draws nothing from the battle generator.
    if (!source) return;
    platform::Vec3 from = start;
    if (isNone(from)) {
        IRTSUnit* origin = startUnit ? startUnit : source;
        const platform::Vec2 p = origin->getModel() ? origin->getModel()->getPosition() : platform::Vec2();
        // Unit positions are flat: their y becomes the ground's z and the height is 0, so (30, 40)
        // turns into (30, 0, 40).
        from = platform::Vec3(p.x, 0, p.y);
    }
    platform::Vec3 to = end;
    // Where the target is hit comes from its model, shown or not.
    if (isNone(to) && target && target->getModel()) to = target->getHitPoint3D(platform::Vec2(from.x, from.z));
    // The scatter is centred on the end point and half as deep in z as it is wide in x. With size
    // 40 and draws 0.25 and 0.75, x moves by 40 * 0.25 = 10 and z by 40 * -0.25 * 0.5 = -5.
    // Without a generator both draws count as 0.5, which moves nothing.
    if (weapon && weapon->randomsize() > 0) {
        QVRandom* random = QVGlobals::shared()->battleRandom;
        const double r = static_cast<double>(weapon->randomsize());
        // Two separate statements fix the order of the draws, x first and then z; swapping them
        // would change where a shot lands for the same generator state.
        const double q1 = random ? random->nextDouble() : 0.5;
        const double q2 = random ? random->nextDouble() : 0.5;
        to.x = static_cast<float>(static_cast<double>(to.x) + r * (0.5 - q1));
        to.z = static_cast<float>(static_cast<double>(to.z) + r * (0.5 - q2) * 0.5);
    }

    const std::string projectileId = weapon ? weapon->projectileid() : std::string();
    IRTSProjectile* projectile = nullptr;
    // The first match in list order wins, so the choice depends only on the order and state of the
    // list.
    for (IRTSProjectile* candidate : RTSUnitManager::shared()->getProjectiles()) {
        const RTSProjectileModel* model = dynamic_cast<RTSProjectileModel*>(candidate->getProjectileModel());
        // Reused by the id the shot was made for, also for an id without a unit type, so
        // that such shots do not pile up one per shot.
        if (model && !model->isInUse() && model->getProjectileId() == projectileId && isKind(candidate, weapon)) {
            projectile = candidate;
            break;
        }
    }
    RTSAudio::shared()->notify(projectileId, kAudioCreate);
    if (!projectile) {
        projectile = makeKind(weapon);
        if (!projectile) return;
        // The model goes in before the mover is asked for, because the unit type it carries gives
        // the shot its mover. An id without a unit type can leave the shot without one, hence the
        // check.
        projectile->setModel(new RTSProjectileModel(projectileId));
        if (projectile->getMover()) projectile->getMover()->start();
        // From here on the shot is in the list searched above, so a later launch can take it once
        // it is free.
        RTSUnitManager::shared()->addUnit(projectile);
    }
    IRTSProjectileModel* model = projectile->getProjectileModel();
    if (!model) return;
    // These setters run for reused shots as well, so units, weapon, effects, points and histories
    // of the previous flight are all replaced.
    model->setEffects(effects);
    model->setSourceUnit(source);
    model->setTargetUnit(target);
    model->setStartUnit(startUnit);
    model->setWeapon(weapon);
    model->setStartX(from.x);
    model->setStartY(from.y);
    model->setStartZ(from.z);
    model->setEndX(to.x);
    // The end height is 0 whatever height the end point or the hit position had.
    model->setEndY(0);
    model->setEndZ(to.z);
    model->setEffectCallHistory(callHistory);
    model->setEffectTargetHistory(targetHistory);
    // Comes last so that the model already holds the whole launch when the shot is told of it.
    projectile->onCreate();
}

} // namespace Quarvel
