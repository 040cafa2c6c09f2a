/*
 * Holds the parts of the weapon model that are more than plain accessors: choosing a target,
 * telling whether an aim point is set, and hashing the state.
 */
#include "Engine/Weapon/IRTSWeaponModel.h"

#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

void IRTSWeaponModel::setTarget(IRTSUnit* unit) {
    target = unit;
    // Air targets are reached a little farther out.
    rangeMultiplier = unit && unit->getModel() && unit->getModel()->isAir() ? 1.2f : 1.0f;
}

bool IRTSWeaponModel::hasTargetPt() const {
    // Only both coordinates at the marker value mean no point; a point with just one of them there
    // still counts.
    return !(targetPt.x == RTS_POINT_NONE_VALUE && targetPt.y == RTS_POINT_NONE_VALUE);
}

void IRTSWeaponModel::hashState(RTSBattleHash& hash) const {
    hash.begin("weaponModel");
    hash.add("weapon", config ? config->id() : std::string());
    hash.add("reload", reloadCD);
    hash.add("fireFrame", fireFrame);
    hash.add("fireCount", fireCount);
    hash.add("nextFire", nextFireFrames);
    hash.add("distance", targetDistance);
    hash.addUnit("target", target);
    hash.add("damage", damage);
    hash.add("targetX", targetPt.x);
    hash.add("targetY", targetPt.y);
    hash.add("maxRange", maxRange);
    hash.add("minRange", minRange);
    hash.add("rate", rate);
    hash.add("projectileRate", projectileRate);
    hash.add("projectileCount", projectileCount);
    hash.add("rangeMultiplier", rangeMultiplier);
    hash.add("pursuit", pursuitDistance);
    hash.add("fired", fired);
}

} // namespace Quarvel
