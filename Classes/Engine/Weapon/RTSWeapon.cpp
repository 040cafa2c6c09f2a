/*
 * Runs a weapon frame by frame: count down the reload, refresh the distance to the aim, stop and
 * turn the owner, then attempt a shot. tick decides whether an attempt is made at all, and fire
 * decides by the burst and spacing counters whether a shot leaves. Both work on counters kept in
 * the model, where the reload reaching zero is what opens a new burst. tick does not search for
 * targets; findTarget does, and it stores what it finds in the model for the following ticks.
 */
#include "Engine/Weapon/RTSWeapon.h"

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/CallUnit/RTSCallUnitBiz.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Projectile/RTSProjectileFactory.h"
#include "Engine/Target/RTSFindTarget.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeaponModel.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {
constexpr float kFarAway = 1000000;   // a search as far as the caller allows
}

void RTSWeapon::countDownReload() {
    if (!model) return;
    model->setReloadCD(model->getReloadCD() - 1);
    if (model->getReloadCD() <= 0) model->setFireCount(0);
}

void RTSWeapon::resetTick() {
    IRTSTick::resetTick();
    if (!model) return;
    model->setReloadCD(0);
    // Run once more for its side effect: with the reload at 0 it also clears the fire count, so a
    // new burst can begin.
    countDownReload();
    model->setNextFireFrames(0);
    model->setFireFrame(0);
}

void RTSWeapon::tick(float dt) {
    IRTSTick::tick(dt);
    if (!model) return;
    countDownReload();
    // Cleared before the early returns, so the flag tells only whether this frame came as far as
    // an attempt, even one in which no shot left.
    model->setFired(false);

    IRTSUnit* target = model->getTarget();
    bool refreshed = false;
    if (target) {
        IRTSMove* targetMover = target->getMover();
        if (targetMover && targetMover->getModel() && targetMover->getModel()->moving) {
            updateTargetDistance();
            refreshed = true;
        }
    } else if (!model->hasTargetPt()) {
        return;
    }
    if (!refreshed) {
        IRTSMove* ownMover = owner ? owner->getMover() : nullptr;
        // The distance changes only when either side moves, so it is measured again just for a
        // moving target, a moving owner or a distance not yet known.
        if ((ownMover && ownMover->getModel() && ownMover->getModel()->moving) || model->getTargetDistance() < 0) {
            updateTargetDistance();
        }
    }
    if (!isTargetInAttackRange()) return;

    IRTSMove* mover = owner ? owner->getMover() : nullptr;
    if (mover && owner && !owner->isStructure()) {
        IRTSMoveModel* moveModel = mover->getModel();
        const bool brakes = moveModel && moveModel->hasBrake();
        // Air units without a brake fly on and fire without stopping or being turned here.
        if (owner->isGround() || (owner->isAir() && brakes)) {
            mover->stop();
            mover->face2Target();
        }
        // Read after face2Target, so a turn still under way holds the shot back to a later frame.
        if (moveModel && moveModel->turning) return;
    }
    model->setFired(true);
    fire();
}

bool RTSWeapon::fire() {
    if (!model) return false;
    IRTSUnit* target = model->getTarget();
    if (target && target->isInvincible()) return false;
    model->setFireFrame(model->getFireFrame() + 1);
    const int burst = static_cast<int>(std::trunc(model->getProjectileCount()));
    // The frame counter above runs on while a spent burst waits. With count 3, spacing 5, rate 60
    // and an attempt each frame, shots leave on frames 5, 10 and 15. Each shot restarts the reload
    // at 60, so the next burst opens on frame 75, and its first shot leaves at once because the
    // spacing has long passed. A count below 1 never fires.
    if (model->getFireCount() >= burst) {
        model->setNextFireFrames(model->getReloadCD());
        return false;
    }
    const int spacing = static_cast<int>(std::trunc(model->getProjectileRate()));
    if (model->getFireFrame() < spacing) {
        model->setNextFireFrames(spacing - model->getFireFrame());
        return false;
    }
    // A true answer ends the attempt before the counters are reset, so the spacing already waited
    // for is kept.
    if (RTSCallUnitBiz::onFire(owner)) return false;

    model->setFireFrame(0);
    model->setReloadCD(static_cast<int32_t>(std::trunc(model->getRate())));
    model->setNextFireFrames(0);
    model->setFireCount(model->getFireCount() + 1);

    RTSCfgWeapon* definition = model->getConfig();
    if (definition && definition->effects_size() > 0) {
        std::vector<std::string> effects;
        for (int i = definition->effects_size() - 1; i >= 0; --i) effects.push_back(definition->effects(i));
        platform::Vec3 end = RTS_POINT3D_NONE();
        // The aim point's y becomes the z of the 3D end point, with height 0.
        if (model->hasTargetPt()) end = platform::Vec3(model->getTargetPt().x, 0, model->getTargetPt().y);
        RTSProjectileFactory::shared()->createProjectile(definition, owner, target, nullptr, effects,
                                                         RTS_POINT3D_NONE(), end);
    }
    // A weapon with a fire cost does not raise the fire event, whatever the type of its cost.
    if (definition && definition->has_firecost()) {
        if (definition->firecost().type() == RTS_WEAPON_FIRE_COST_TYPE_ENERGY && owner) {
            owner->adjustEnergy(-static_cast<int>(definition->firecost().amount()));
        }
    } else {
        RTSAbilityFactory::shared()->notifyEvent(RTS_UNIT_EVENT_FIRE, owner, nullptr);
    }
    return true;
}

IRTSUnit* RTSWeapon::findTarget(bool force) {
    if (!model || !owner) return nullptr;
    RTSCfgWeapon* definition = model->getConfig();
    if (definition && definition->has_disableai() && definition->disableai()) return nullptr;
    if (owner->isBattle() && !IRTSBattleWorld::shared()->isAttack()) return nullptr;
    // An aim point blocks even a forced search, which is why targetGone clears the point before it
    // calls here.
    if (model->hasTargetPt()) return nullptr;
    if (owner->getModel() && owner->getModel()->getCallUnitRemoving()) return nullptr;
    if (!definition || !owner->getModel()) return nullptr;
    if (!force) {
        const int interval = owner->isStructure() ? kStructureSearchFrames : kUnitSearchFrames;
        if (tickCount % interval != 0) return nullptr;
    }
    IRTSUnit* found = RTSFindTarget::shared()->getTarget(
        owner->getOwnerPlayer(), owner, owner->getModel()->getPosition(),
        definition->targetstaticattributerequiredfilter(), definition->targetstaticattributeexcludedfilter(),
        definition->targetdynamicattributefilter(), static_cast<float>(definition->minrange()), kFarAway,
        RTSFindTarget::prioritiesOf(*definition), QV_ENGINE_FIND_TARGET_ORDER_DISTANCE);
    // A search that finds nothing clears the old target, whereas the early returns above leave it
    // as it was. The target has to be stored before the distance is measured, because
    // updateTargetDistance reads it from the model.
    model->setTarget(found);
    if (found) updateTargetDistance();
    return found;
}

} // namespace Quarvel
