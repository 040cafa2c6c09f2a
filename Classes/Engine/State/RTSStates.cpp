/*
 * Runs the unit behaviours tick by tick: each reads the unit's weapon target and mover, gives
 * walking or turning orders, and asks RTSStateMachine for the next behaviour when its own work is
 * done. The objects are shared by all units, so what a unit must remember lies in its models, such
 * as target, stance and carried amount. The transport car is the exception and keeps its marker
 * and timer in the behaviour itself. Changes out of moving or attacking have to be forced, or the
 * machine refuses them.
 */
#include "Engine/State/RTSStates.h"

#include <algorithm>
#include <cmath>

#include "Engine/Display/IRTSDisplay.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/State/RTSStateMachine.h"
#include "Engine/State/RTSTrigonometricUtil.h"
#include "Engine/Unit/IRTSBuilding.h"
#include "Engine/Unit/IRTSTower.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Unit/RTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr int kStateIdle = 0;       // RTS_ENGINE_UNIT_STATE
constexpr int kStateRetreat = 3;
constexpr int kStateWander = 6;
constexpr int kStateCollect = 7;
constexpr int kMoverNone = 1;       // RTS_MOVER_TYPE_NONE: cannot walk
constexpr int kModeBuild = 1;       // GAME_MODE
// Kept in the unit model's stance field, so for a collecting worker the stance is a work phase and
// not a way of fighting. Phase 0 is looking for a target or walking to it.
constexpr unsigned kPhaseMining = 1;   // worker phases
constexpr unsigned kPhaseCarrying = 2;
constexpr unsigned kPhaseParked = 3;

RTSStateIdle* s_stateIdle = nullptr;
RTSStateAggressiveIdle* s_stateAggressiveIdle = nullptr;
RTSStateDefendIdle* s_stateDefendIdle = nullptr;
RTSStateNone* s_stateNone = nullptr;
RTSStateMove* s_stateMove = nullptr;
RTSStateRetreat* s_stateRetreat = nullptr;
RTSStateFlee* s_stateFlee = nullptr;
RTSStateAttack* s_stateAttack = nullptr;
RTSStateWander* s_stateWander = nullptr;
RTSStateCollect* s_stateCollect = nullptr;
RTSStateTransportCar* s_stateTransportCar = nullptr;

void changeState(IRTSUnit* unit, int state, bool force) {
    RTSStateMachine::shared()->changeState(unit, state, force);
}

IRTSMoveModel* moveModelOf(IRTSUnit* unit) {
    return unit->getMover() ? unit->getMover()->getModel() : nullptr;
}

// Still, with no path awaited: the mover has come to rest.
bool atRest(const IRTSMoveModel* model) {
    // A path still awaited must not count as arrival, although the mover stands still meanwhile. A
    // unit without a move model is at rest at once.
    return !model || (!model->pathPending && model->stopped && model->getSpeed() <= kEpsilon);
}

QVRandom& generalRandom() {
    // Separate from battleRandom, which decides the skill state chances; drawing from that one
    // here would shift its later results. The generator must exist before the first call.
    return *QVGlobals::shared()->random;
}

} // namespace

// Made on first use and valid until purge(). As there is one object per behaviour, comparing
// pointers tells which behaviour a unit is in, as RTSStateMove does with the wander object.
RTSStateIdle* RTSStateIdle::shared() {
    if (!s_stateIdle) s_stateIdle = new RTSStateIdle();
    return s_stateIdle;
}

void RTSStateIdle::purge() {
    delete s_stateIdle;
    s_stateIdle = nullptr;
}

RTSStateAggressiveIdle* RTSStateAggressiveIdle::shared() {
    if (!s_stateAggressiveIdle) s_stateAggressiveIdle = new RTSStateAggressiveIdle();
    return s_stateAggressiveIdle;
}

void RTSStateAggressiveIdle::purge() {
    delete s_stateAggressiveIdle;
    s_stateAggressiveIdle = nullptr;
}

RTSStateDefendIdle* RTSStateDefendIdle::shared() {
    if (!s_stateDefendIdle) s_stateDefendIdle = new RTSStateDefendIdle();
    return s_stateDefendIdle;
}

void RTSStateDefendIdle::purge() {
    delete s_stateDefendIdle;
    s_stateDefendIdle = nullptr;
}

RTSStateNone* RTSStateNone::shared() {
    if (!s_stateNone) s_stateNone = new RTSStateNone();
    return s_stateNone;
}

void RTSStateNone::purge() {
    delete s_stateNone;
    s_stateNone = nullptr;
}

RTSStateMove* RTSStateMove::shared() {
    if (!s_stateMove) s_stateMove = new RTSStateMove();
    return s_stateMove;
}

void RTSStateMove::purge() {
    delete s_stateMove;
    s_stateMove = nullptr;
}

RTSStateRetreat* RTSStateRetreat::shared() {
    if (!s_stateRetreat) s_stateRetreat = new RTSStateRetreat();
    return s_stateRetreat;
}

void RTSStateRetreat::purge() {
    delete s_stateRetreat;
    s_stateRetreat = nullptr;
}

RTSStateFlee* RTSStateFlee::shared() {
    if (!s_stateFlee) s_stateFlee = new RTSStateFlee();
    return s_stateFlee;
}

void RTSStateFlee::purge() {
    delete s_stateFlee;
    s_stateFlee = nullptr;
}

RTSStateAttack* RTSStateAttack::shared() {
    if (!s_stateAttack) s_stateAttack = new RTSStateAttack();
    return s_stateAttack;
}

void RTSStateAttack::purge() {
    delete s_stateAttack;
    s_stateAttack = nullptr;
}

RTSStateWander* RTSStateWander::shared() {
    if (!s_stateWander) s_stateWander = new RTSStateWander();
    return s_stateWander;
}

void RTSStateWander::purge() {
    delete s_stateWander;
    s_stateWander = nullptr;
}

RTSStateCollect* RTSStateCollect::shared() {
    if (!s_stateCollect) s_stateCollect = new RTSStateCollect();
    return s_stateCollect;
}

void RTSStateCollect::purge() {
    delete s_stateCollect;
    s_stateCollect = nullptr;
}

RTSStateTransportCar* RTSStateTransportCar::shared() {
    if (!s_stateTransportCar) s_stateTransportCar = new RTSStateTransportCar();
    return s_stateTransportCar;
}

void RTSStateTransportCar::purge() {
    delete s_stateTransportCar;
    s_stateTransportCar = nullptr;
}

// Guards a starting point: take a target, check it, then hold, chase or go home. A target is
// pursued only while it is in both view and pursuit range.
void RTSStateIdle::tick(float dt, IRTSUnit* unit) {
    IRTSState::tick(dt, unit);
    IRTSWeapon* weapon = unit ? unit->getWeapon() : nullptr;
    if (!weapon || !weapon->getModel() || !unit->getModel()) return;
    IRTSMove* mover = unit->getMover();
    const platform::Vec2 home = unit->getModel()->getStartingPoint();
    IRTSUnit* target = weapon->getModel()->getTarget();
    if (!target) {
        target = weapon->findTarget(false);
        if (!target) {
            if (mover) mover->stop();
            return;
        }
    }
    // Also applied to a target found just above. If targetGone hands back another one, the same
    // tick goes on with it; otherwise the unit walks home.
    if (!weapon->checkTarget()) {
        target = weapon->targetGone(true);
        if (!target) {
            if (mover) mover->moveTo(home, true);
            // Not forced, so the request is refused if the unit counts as moving or attacking by
            // now.
            changeState(unit, kStateRetreat, false);
            return;
        }
    }
    if (weapon->isTargetInViewRange() && weapon->isTargetInPursuitRange()) {
        if (weapon->isTargetInAttackRange()) return;
        if (mover) mover->moveTo(target, true);
        return;
    }
    // Out of reach: give up and walk back to the guarded ground.
    weapon->targetGone(false);
    if (mover) mover->moveTo(home, true);
    changeState(unit, kStateRetreat, false);
}

// Unlike the guarding idle, this one has no home and no pursuit limit: it chases its target
// wherever it goes. The search runs every tick, even with a target in hand, and the result is read
// back from the weapon model.
void RTSStateAggressiveIdle::tick(float dt, IRTSUnit* unit) {
    IRTSState::tick(dt, unit);
    IRTSWeapon* weapon = unit ? unit->getWeapon() : nullptr;
    if (!weapon || !weapon->getModel()) return;
    weapon->findTarget(false);
    IRTSUnit* target = weapon->getModel()->getTarget();
    if (target && !weapon->checkTarget()) target = weapon->targetGone(true);
    IRTSMove* mover = unit->getMover();
    if (!mover) return;
    if (target) {
        // A mover that cannot walk keeps its target out of range and gets no order.
        if (weapon->isTargetInAttackRange() || mover->getType() == kMoverNone) return;
        mover->moveTo(target, true);
        return;
    }
    // With a target point set, the mover must be left to carry on.
    if (!weapon->getModel()->hasTargetPt()) mover->stop();
}

// Holds its ground: it turns towards the target but gives no walking order. A new target is acted
// on from the next tick, and one that is out of range or no longer valid is dropped.
void RTSStateDefendIdle::tick(float dt, IRTSUnit* unit) {
    IRTSState::tick(dt, unit);
    IRTSWeapon* weapon = unit ? unit->getWeapon() : nullptr;
    if (!weapon || !weapon->getModel()) return;
    if (!weapon->getModel()->getTarget()) {
        weapon->findTarget(false);
        return;
    }
    if (unit->getMover()) unit->getMover()->face2Target();
    if (weapon->isTargetInAttackRange() && weapon->checkTarget()) return;
    weapon->targetGone(false);
}

void RTSStateMove::tick(float dt, IRTSUnit* unit) {
    IRTSState::tick(dt, unit);
    if (!unit) return;
    IRTSMoveModel* model = moveModelOf(unit);
    if (!atRest(model)) return;
    // A unit that was wandering before the move resumes that instead of going idle. Both changes
    // are forced because the machine would otherwise keep the unit in the move state.
    if (unit->getPreviousState() == RTSStateWander::shared()) {
        changeState(unit, kStateWander, true);
        return;
    }
    if (unit->getWeapon()) unit->getWeapon()->findTarget(true);
    changeState(unit, kStateIdle, true);
    if (IRTSBattleWorld::shared()->getCurrentModeName() == kModeBuild && model) {
        // Units at home face the viewer.
        model->setAngle(135);
        // The target angle is set as well, so that no older heading is left to turn to.
        model->setTargetAngle(135);
        // Units that come home to their barracks are drawn in front of it.
        IRTSUnitModel* unitModel = unit->getModel();
        IRTSBuilding* home = unitModel ? IRTSBattleWorld::shared()->getBuilding(unitModel->getContainer()) : nullptr;
        if (home && home->getDisplayNode()) {
            const int z = home->getDisplayNode()->getLocalZOrder();
            const int y = static_cast<int>(unitModel->getPosition().y);
            // Picks the larger of the unit's own order, y + 100000, and one above the building. At
            // y 200 the own order is 100200: a building at 100300 lifts the unit to 100301, one at
            // 100100 leaves it at 100200.
            unit->reorder(y + 99999 < z ? z + 1 : y + 100000);
        }
    }
}

void RTSStateFlee::tick(float dt, IRTSUnit* unit) {
    IRTSState::tick(dt, unit);
    IRTSWeapon* weapon = unit ? unit->getWeapon() : nullptr;
    if (!weapon || !weapon->getModel() || !unit->getModel()) return;
    IRTSUnit* target = weapon->getModel()->getTarget();
    if (!target) target = weapon->findTarget(false);
    IRTSUnit* attacker = unit->getModel()->getLastAttacker();
    // Fleeing ends as soon as the unit has a target of its own, or when the last attacker is gone
    // or dead.
    if (target || !attacker || !attacker->getModel() || !attacker->getModel()->isAlive()) {
        changeState(unit, kStateIdle, false);
        return;
    }
    IRTSWeapon* attackerWeapon = attacker->getWeapon();
    IRTSWeaponModel* attackerModel = attackerWeapon ? attackerWeapon->getModel() : nullptr;
    // An attacker that has turned to someone else is no reason to run. Past this point its target
    // distance is the distance to this unit.
    if (!attackerModel || attackerModel->getTarget() != unit) {
        changeState(unit, kStateIdle, false);
        return;
    }
    IRTSMove* mover = unit->getMover();
    if (!mover || !mover->getModel()) return;
    // Both values are truncated first: with a range of 200 the unit stops at 230, while 229.9
    // still counts as 229 and is too close.
    if (static_cast<int>(attackerModel->getTargetDistance()) >= static_cast<int>(attackerModel->getMaxRange()) + 30) {
        mover->stop();   // out of reach: stand still
        return;
    }
    IRTSMoveModel* model = mover->getModel();
    // A new escape point is chosen only on every 20th tick and with the mover at rest, so a run
    // under way is not restarted.
    if (unit->getTickCount() % 20 != 0 || !model->stopped || model->getSpeed() > kEpsilon) return;
    const platform::Vec2& u = unit->getModel()->getPosition();
    const platform::Vec2& a = attacker->getModel()->getPosition();
    // Direction from the attacker to the unit, in whole degrees. With the attacker at (0, 0) and
    // the unit at (100, 100) it is 45, and the goal lies near (7171, 7171), far enough that the
    // range test above ends the run first. Equal positions give 0, along positive x.
    const int angle = static_cast<int>(std::atan2(u.y - a.y, u.x - a.x) * 57.29578f);
    const platform::Vec2 away(u.x + RTSTrigonometricUtil::cos(angle) * 10000,
                              u.y + RTSTrigonometricUtil::sin(angle) * 10000);
    mover->moveTo(away, true);
}

void RTSStateAttack::tick(float dt, IRTSUnit* unit) {
    IRTSState::tick(dt, unit);
    if (!unit) return;
    IRTSWeapon* weapon = unit->getWeapon();
    if (!weapon || !weapon->checkTarget()) {
        // Forced, since an attacking unit otherwise keeps its behaviour.
        changeState(unit, kStateIdle, true);
        return;
    }
    IRTSMove* mover = unit->getMover();
    // A mobile unit stays in the attack while its target is valid, in range or not. Only one that
    // cannot walk gives up a target out of range.
    if (mover && mover->getType() != kMoverNone) return;   // the mover chases the target
    if (!weapon->isTargetInAttackRange()) changeState(unit, kStateIdle, true);
}

void RTSStateWander::tick(float dt, IRTSUnit* unit) {
    IRTSState::tick(dt, unit);
    // Only defence towers wander; a unit that is not a tower stays as it is.
    auto* tower = dynamic_cast<IRTSTower*>(unit);
    if (!tower || tower->getIdleTurnCountdown() >= 1) return;   // the tower counts down itself
    QVRandom* random = QVGlobals::shared()->random;
    // Renewed before the mover is looked at, so a tower without one also waits for its next turn.
    tower->setIdleTurnCountdown(random->nextInt(3, 15));
    IRTSMove* mover = unit->getMover();
    if (!mover || !mover->getModel()) return;
    // The head looks around within the front half of the turret's sweep, 60 to 210.
    int angle = static_cast<int>(QVCommUtil::normalizeAngle(mover->getModel()->getAngle()));
    if (angle < 210) {
        // Above 60 the head swings up to 45 either way; at 60 or below it turns only upwards, and
        // from 210 on only downwards.
        angle += angle > 60 ? random->nextInt(-45, 45) : random->nextInt(0, 150);
    } else {
        angle -= random->nextInt(0, 150);
    }
    // From 70 a draw of -45 gives 25, raised to 60; from 250 a draw of 20 gives 230, lowered to
    // 210.
    angle = std::max(60, std::min(210, angle));
    mover->getModel()->setTargetAngle(static_cast<float>(angle));
}

// Takes a worker round its cycle: find a target and fill up, carry the load home, empty it, start
// again. The parked phase drops the target and stands still until the stance is changed from
// outside this tick.
void RTSStateCollect::tick(float dt, IRTSUnit* unit) {
    IRTSState::tick(dt, unit);
    IRTSWeapon* weapon = unit ? unit->getWeapon() : nullptr;
    RTSUnitModel* model = unit ? dynamic_cast<RTSUnitModel*>(unit->getModel()) : nullptr;
    if (!weapon || !weapon->getModel() || !model) return;
    IRTSMove* mover = unit->getMover();
    unsigned phase = model->getStance();
    if (phase == kPhaseParked) {
        weapon->getModel()->setTarget(nullptr);
        if (mover) mover->stop();
        return;
    }
    // Values above 3 are no phase, so the worker starts over with the search.
    if (phase > kPhaseParked) {
        phase = 0;
        model->setStance(0);
    }
    if (phase == kPhaseMining && model->getCarriedAmount() >= static_cast<int>(model->getMaxEnergy())) {
        // A full load goes home; without a home the worker keeps it and tries again.
        IRTSUnit* home = RTSUnitManager::shared()->getUnit(model->getContainer());
        if (!home) return;
        model->setStance(kPhaseCarrying);
        // The behaviour is set again first and the target and walking order follow, so that those
        // two are what stands after the change.
        changeState(unit, kStateCollect, true);
        weapon->getModel()->setTarget(home);
        if (mover) mover->moveTo(home, true);
        return;
    }
    // Arrival is judged by the mover resting, not by the distance to home. The home must then be
    // cleared as target, or the worker would keep it instead of searching.
    if (phase == kPhaseCarrying && atRest(moveModelOf(unit))) {
        model->setStance(0);
        weapon->getModel()->setTarget(nullptr);
        model->setCarriedAmount(0);
        return;
    }
    IRTSUnit* target = weapon->getModel()->getTarget();
    if (!target) target = weapon->findTarget(true);
    if (!target) {
        if (mover) mover->stop();
        return;
    }
    // Serves the way home too: while a load is carried the target is the home, so the walk there
    // is ordered again until it is in range.
    if (!weapon->isTargetInAttackRange() && mover) mover->moveTo(target, true);
}

void IRTSState::hashState(RTSBattleHash& hash) const {
    hash.begin("state");
    hash.add("state", state);
}

// Marker and timer decide when the car moves on and are held here, not in the unit, so they have
// to be hashed with the state number. The base call comes first because it opens the section.
void RTSStateTransportCar::hashState(RTSBattleHash& hash) const {
    IRTSState::hashState(hash);
    hash.add("marker", marker_);
    hash.add("timer", timer_);
}

RTSStateTransportCar::RTSStateTransportCar() {
    // The state machine has no behaviour for number 8, so the car cannot get this one through
    // changeState; it has to be set directly from shared().
    state = 8;
    routeA_ = {{-320, -1800}, {-73, -1500}, {-92, -1285}, {-870, -485}, {-1100, -580}};
    routeB_ = {{-1100, -580}, {-972, -372}, {-1297, -50}, {165, 1450}};
}

// The stance is the step of the trip: 0 set out, 1 drive, 2 wait at the stop, 3 off the map until
// the next trip. Marker and timer belong to the shared object, so this serves one car at a time.
void RTSStateTransportCar::tick(float dt, IRTSUnit* unit) {
    IRTSState::tick(dt, unit);
    RTSUnitModel* model = unit ? dynamic_cast<RTSUnitModel*>(unit->getModel()) : nullptr;
    IRTSMove* mover = unit ? unit->getMover() : nullptr;
    IRTSMoveModel* moveModel = mover ? mover->getModel() : nullptr;
    if (!model || !moveModel) return;
    // Gives the mover a fixed route and a final point, and notes in the marker which route it is:
    // 1 to the stop, 2 away from it. The y of the end point becomes the mover's next Z.
    auto drive = [&](const std::vector<platform::Vec2>& route, const platform::Vec2& end, int marker) {
        moveModel->setPathSerial(moveModel->getPathSerial() + 1);
        moveModel->setWaypoints(route);
        mover->moveTo(end, true);
        moveModel->setNextX(static_cast<int>(end.x));
        moveModel->setNextZ(static_cast<int>(end.y));
        marker_ = marker;
    };
    switch (model->getStance()) {
    case 0:
        if (unit->getDisplay()) unit->getDisplay()->attach();
        // The car is put at its entry point before the drive order, so that the trip begins there.
        model->setPosition(platform::Vec2(-600, -2150));
        model->setStance(1);
        drive(routeA_, platform::Vec2(-1160, -800), 1);
        break;
    case 1:
        // The mover stopping ends either drive; the marker tells whether to wait at the stop or to
        // leave.
        if (moveModel->stopped) model->setStance(marker_ == 2 ? 3 : 2);
        break;
    case 2:
        timer_ += dt;
        mover->stop();
        // The timer sums dt, so at 0.1 a tick the wait lasts about 50 ticks. It is cleared here
        // because step 3 counts with the same field.
        if (timer_ >= 5) {
            timer_ = 0;
            model->setStance(1);
            drive(routeB_, platform::Vec2(165, 1450), 2);
        }
        break;
    case 3:
        if (unit->getDisplay()) unit->getDisplay()->dettach();
        timer_ += dt;
        // A negative marker cuts the wait short and brings the car back whatever the draw says.
        if (timer_ < 30 && marker_ >= 0) break;
        timer_ = 0;
        // A 33 in 100 chance after each wait of 30; a miss starts another full wait, so the car
        // stays away for about 90 on average. The draw stands first in the condition and is made
        // even when the marker alone decides.
        if (generalRandom().getProbability(33, 100) || marker_ < 0) model->setStance(0);
        marker_ = 0;
        break;
    default:
        break;
    }
}

} // namespace Quarvel
