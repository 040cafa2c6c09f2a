/*
 * Keeps a weapon's aim and answers the range questions a firing weapon asks about it. The aim
 * lives in the model as a target unit or a point, and the point wins wherever both could apply.
 * updateTargetDistance stores a measured distance that the attack and view tests then compare, so
 * they are only as fresh as the last measurement.
 */
#include "Engine/Weapon/IRTSWeapon.h"

#include <cmath>

#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeaponModel.h"

namespace Quarvel {

namespace {
bool hasAim(const IRTSWeaponModel* model) {
    return model && (model->hasTargetPt() || model->getTarget());
}
}

IRTSWeapon::~IRTSWeapon() {
    delete model;
}

void IRTSWeapon::setModel(IRTSWeaponModel* weaponModel) {
    // Setting the same model again must not delete it, as the weapon would be left holding a freed
    // pointer.
    if (weaponModel == model) return;
    delete model;
    model = weaponModel;
}

IRTSUnit* IRTSWeapon::targetGone(bool findNew) {
    if (!model) return nullptr;
    model->setTarget(nullptr);
    model->setTargetPt(RTS_POINT_NONE());
    // A negative distance means not measured yet; RTSWeapon::tick measures again when it sees one.
    model->setTargetDistance(-1);
    return findNew ? findTarget(true) : nullptr;
}

bool IRTSWeapon::checkTarget() {
    if (!model) return false;
    if (model->hasTargetPt()) return true;
    IRTSUnit* target = model->getTarget();
    if (!target) return false;
    const uint32_t required = model->getConfig() ? model->getConfig()->targetdynamicattributefilter() : 0;
    const uint32_t attributes =
        RTSUnitAttributesUtil::getDynamicAttributes(owner ? owner->getOwnerPlayer() : nullptr, target);
    // Every required bit must be present: a filter of 6 accepts attributes 7 but not 5, and a
    // filter of 0 accepts any target.
    return (attributes & required) == required;
}

bool IRTSWeapon::isTargetInAttackRange() {
    if (!hasAim(model)) return false;
    IRTSMove* mover = owner ? owner->getMover() : nullptr;
    if (mover && mover->getModel() && mover->getModel()->holdFireUntilStopped && !mover->getModel()->stopped) {
        return false;
    }
    const float distance = model->getTargetDistance();
    // Ranges lose their fraction before the multiplier applies, so a maximum of 5.9 against an air
    // target reaches about 6 (5 times 1.2), not 7.08.
    return distance <= std::trunc(model->getMaxRange()) * model->getRangeMultiplier() &&
           distance >= std::trunc(model->getMinRange());
}

bool IRTSWeapon::isTargetInViewRange() {
    if (!hasAim(model) || !owner || !owner->getModel()) return false;
    return model->getTargetDistance() <= std::trunc(owner->getModel()->getViewRange()) * model->getRangeMultiplier();
}

bool IRTSWeapon::isTargetInPursuitRange() {
    if (!hasAim(model) || !owner || !owner->getModel()) return false;
    // Uses the separately stored pursuit distance, not the target distance. A pursuit range of
    // 10.5 and a maximum range of 5.9 at multiplier 1 allow 15.
    return model->getPursuitDistance() <= std::trunc(owner->getModel()->getPursuitRange()) +
                                              std::trunc(model->getMaxRange()) * model->getRangeMultiplier();
}

void IRTSWeapon::updateTargetDistance() {
    if (!hasAim(model) || !owner || !owner->getModel()) return;
    platform::Vec2 to;
    if (model->hasTargetPt()) {
        to = model->getTargetPt();
    } else if (model->getTarget()->getModel()) {
        to = model->getTarget()->getModel()->getPosition();
    } else {
        return;
    }
    model->setTargetDistance(owner->caculatePointDistance(to));
}

void IRTSWeapon::hashState(RTSBattleHash& hash) const {
    hash.begin("weapon");
    hash.add("tick", tickCount);
    hash.add("secondElapsed", secondElapsed);
    hash.add("elapsedSeconds", elapsedSeconds);
    if (model) model->hashState(hash);
}

} // namespace Quarvel
