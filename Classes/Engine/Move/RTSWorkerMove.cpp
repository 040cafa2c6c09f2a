/*
 * Sends a worker back and forth between a mine and a home building. An order to a unit stores it
 * as the target and picks an end point, and the order to a point then plans the way, which needs
 * that target to be set already. The first tick after the path is settled adds the worker's own
 * place at the mine as the last waypoint. Later ticks either hold the worker back for the
 * transport vehicle or pass on to the ground move. The mining places are shared by all workers
 * through one static map.
 */
#include "Engine/Move/RTSWorkerMove.h"

#include <cmath>

#include "Engine/Display/IRTSDisplay.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/RTSBattleHash.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"

namespace Quarvel {

// An entry stays until its worker is ordered to a target that is not isNoSave(), or until clear().
std::map<uint32_t, platform::Vec2> RTSWorkerMove::m_dictAssignedMiningPositions;

namespace {

constexpr const char* kTransportCarType = "350";
constexpr int kPredictFrames = 80;
constexpr float kGiveWayDistance = 150;

uint32_t idOf(const IRTSUnit* unit) {
    return unit && unit->getModel() ? unit->getModel()->getId() : 0;
}

// A point at the edge of the base, where the depot road meets it.
platform::Vec2 depotPoint() {
    // Each call draws from the shared random source, so an added or dropped call shifts the
    // numbers that later callers get.
    const int r = QVGlobals::shared()->random->nextInt(26, 36);
    return RTSDirector::getInstance()->gridToLayer(platform::Vec2(static_cast<float>(r), 0), 20);
}

} // namespace

bool RTSWorkerMove::moveTo(IRTSUnit* target, bool isAutomatic) {
    if (!model || !target || !target->getDisplay() || target == model->getTarget() || !target->getModel()) return false;
    model->setTarget(target);
    if (!target->isNoSave()) {
        // Heading home gives up the place at the mine, so that other workers can take it.
        m_dictAssignedMiningPositions.erase(idOf(unit));
        const float radius =
            target->getModel()->getConfig() ? static_cast<float>(target->getModel()->getConfig()->radius()) : 0.0f;
        platform::Vec2 end = target->getModel()->getPosition();
        // The end lies off the building's centre along y: a radius of 2 gives 2 * 40 * 0.7071,
        // about 56.6.
        end.y = static_cast<float>(end.y + (radius * 40) * 0.7071067811865476);
        model->holdFireUntilStopped = true;
        return moveTo(end, isAutomatic);
    }
    return moveTo(depotPoint(), isAutomatic);
}

bool RTSWorkerMove::moveTo(const platform::Vec2& point, bool isAutomatic) {
    if (!model || !model->getTarget()) return false;   // a worker goes nowhere without work
    if (!IRTSMove::moveTo(point, isAutomatic)) return false;
    model->getWaypoints().clear();
    // Lets tick() assign a mining place once for this new order.
    miningAssigned = false;
    model->setNextX(static_cast<int>(model->getEndX()));
    model->setNextZ(static_cast<int>(model->getEndZ()));
    // The way to a mine starts where the worker stands, while the way home is planned from a depot
    // point.
    const platform::Vec2 start = model->getTarget()->isNoSave() ? unit->getModel()->getPosition() : depotPoint();
    planWay(start, point);
    return true;
}

void RTSWorkerMove::tick(float dt) {
    if (!model) return;
    // Waiting for the pending path keeps the mining place behind the path's own waypoints. The
    // flag is set even when no place is needed, so the block runs once per order.
    if (!miningAssigned && !model->pathPending) {
        miningAssigned = true;
        IRTSUnit* target = model->getTarget();
        if (!model->getWaypoints().empty() && target && target->isNoSave()) {
            // The place must be computed before the end point is overwritten, because
            // assignMiningPosition() takes its direction from the old end.
            const platform::Vec2 p = assignMiningPosition();
            model->getWaypoints().push_back(p);
            model->setEndX(p.x);
            model->setEndZ(p.y);
        }
    }
    if (!transportCar) {
        for (IRTSUnit* other : RTSUnitManager::shared()->getUnits()) {
            if (other && other->getModel() && other->getModel()->getConfig() &&
                other->getModel()->getConfig()->id() == kTransportCarType) {
                transportCar = other;
            }
        }
    }
    IRTSMoveModel* carMove = transportCar && transportCar->getMover() ? transportCar->getMover()->getModel() : nullptr;
    if (carMove && transportCar->getModel() && unit && unit->getModel() && transportCar->getDisplay() &&
        transportCar->getDisplay()->isAttached()) {
        platform::Vec2 car = transportCar->getModel()->getPosition();
        if (car.x > -900 && car.x < -100) {
            platform::Vec2 own = unit->getModel()->getPosition();
            float previous = car.distance(own);
            // Both are moved ahead in a straight line at top speed. The worker waits only if the
            // gap is shrinking and below 150: from 200 apart and closing by 5 a frame, the 11th
            // step gives 145 and stops it. A vehicle that is near but driving away does not.
            for (int frame = 0; frame < kPredictFrames; ++frame) {
                car.x += carMove->getCos() * carMove->getMaxSpeed();
                car.y += carMove->getSin() * carMove->getMaxSpeed();
                own.x += model->getCos() * model->getMaxSpeed();
                own.y += model->getSin() * model->getMaxSpeed();
                const float d = car.distance(own);
                if (d < previous && d < kGiveWayDistance) {
                    model->moving = false;   // give way to the vehicle this frame
                    return;
                }
                previous = d;
            }
        }
    }
    RTSGroundMove::tick(dt);
}

platform::Vec2 RTSWorkerMove::assignMiningPosition() {
    IRTSUnit* target = model ? model->getTarget() : nullptr;
    // Without a target the current end point comes back, so a caller that stores the result
    // changes nothing.
    if (!target || !target->getModel() || !unit) return platform::Vec2(model ? model->getEndX() : 0, model ? model->getEndZ() : 0);
    const uint32_t id = idOf(unit);
    const platform::Vec2 c = target->getModel()->getPosition();
    const double a0 = std::atan2(model->getEndZ() - c.y, model->getEndX() - c.x);
    const float radius =
        target->getModel()->getConfig() ? static_cast<float>(target->getModel()->getConfig()->radius()) : 0.0f;
    const IRTSWeaponModel* weapon = unit->getWeapon() ? unit->getWeapon()->getModel() : nullptr;
    float reach = (weapon ? std::trunc(weapon->getMaxRange()) : 0.0f) - model->getBrakeDistance();
    // A tool that reaches no farther than the brakes mines at the centre; a mine of no
    // size has one place only, straight ahead.
    if (reach < 0) reach = 0;
    // The tries cover up to a quarter circle on each side. Reach 100 and radius 30 give n = 5 and
    // a step of 0.3 rad, so the last try is 1.2 rad off. Reach 10 with radius 30 gives n = 0,
    // which leaves only the place straight ahead.
    const int n = radius > 0 && reach > 0 ? static_cast<int>(reach * 1.5707964f / radius) : 1;
    const double step = reach > 0 ? radius / reach : 0.0;
    auto store = [&](const platform::Vec2& p) {
        m_dictAssignedMiningPositions.emplace(id, p);
        model->holdFireUntilStopped = true;
        return p;
    };
    for (int i = 0; i < n; ++i) {
        // Tries fan out from the approach direction, first to the positive side and then to the
        // negative; at i = 0 both are the same point.
        for (int sign = 1; sign >= -1; sign -= 2) {
            const double a = a0 + sign * i * step;
            const platform::Vec2 p(static_cast<float>(c.x + reach * std::cos(a)),
                                   static_cast<float>(c.y + reach * std::sin(a)));
            bool free = true;
            for (const auto& entry : m_dictAssignedMiningPositions) {
                // The worker's own entry is skipped so that it cannot block itself, and a distance
                // of exactly the radius counts as free.
                if (entry.first != id && entry.second.distance(p) < radius) {
                    free = false;
                    break;
                }
            }
            if (free) return store(p);
        }
    }
    // With no free place found, the worker shares the one straight ahead rather than going
    // without.
    return store(platform::Vec2(static_cast<float>(c.x + reach * std::cos(a0)),
                                static_cast<float>(c.y + reach * std::sin(a0))));
}

void RTSWorkerMove::hashState(RTSBattleHash& hash) const {
    RTSGroundMove::hashState(hash);
    hash.begin("workerMover");
    hash.add("miningAssigned", miningAssigned);
    hash.addUnit("transportCar", transportCar);
}

void RTSWorkerMove::hashMiningPositions(RTSBattleHash& hash) {
    hash.begin("miningPositions");
    hash.add("count", static_cast<int32_t>(m_dictAssignedMiningPositions.size()));
    // The map runs in ascending unit id, so the feeding order does not depend on who was assigned
    // first.
    for (const auto& entry : m_dictAssignedMiningPositions) {
        hash.add("worker", hash.idOf(entry.first));
        hash.add("x", entry.second.x);
        hash.add("y", entry.second.y);
    }
}

} // namespace Quarvel
