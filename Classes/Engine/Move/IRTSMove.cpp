/*
 * Drives a unit over the ground frame by frame: moveTo() writes start, end, distance and target
 * heading into the model, and move() then turns, sets the speed, steps the model's point and
 * copies it to the unit. The distance left is measured afresh after a step, and comparing it with
 * the model's brake distance decides when the heading locks and when coasting begins. The moveTo()
 * for a point leaves the stopped flag as it was, so a mover at rest stays there until start() or a
 * subclass clears the flag.
 */
#include "Engine/Move/IRTSMove.h"

#include <algorithm>
#include <cmath>

#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"

namespace Quarvel {

namespace {
// Below this a speed, an angle difference or a squared distance counts as zero.
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kDegreesPerRadian = 57.29578f;
}

IRTSMove::~IRTSMove() {
    delete model;
}

void IRTSMove::setModel(IRTSMoveModel* moveModel) {
    // Handing in the model already held must do nothing, as the delete below would free the one
    // being kept.
    if (moveModel == model) return;
    delete model;
    model = moveModel;
}

bool IRTSMove::moveTo(const platform::Vec2& point, bool isAutomatic) {
    if (!model || !unit || !unit->getModel()) return false;
    const float dx = model->getEndX() - point.x;
    const float dz = model->getEndZ() - point.y;
    // The same end point is refused only while the mover is under way; a stopped one takes it
    // again.
    if (dx * dx + dz * dz < kEpsilon && !model->stopped) return false;
    automatic = isAutomatic;
    const platform::Vec2 start = unit->getModel()->getPosition();
    model->setStartX(start.x);
    model->setStartZ(start.y);
    model->setEndX(point.x);
    model->setEndZ(point.y);
    const float ox = point.x - start.x;
    const float oz = point.y - start.y;
    const float distance = std::sqrt(ox * ox + oz * oz);
    model->setTotalDistance(distance);
    model->setTargetDistance(distance);
    // Within the brake distance there is no room to run at full speed and then brake, so move()
    // treats such an order apart: it turns in place, then walks and halts on the point without
    // coasting.
    model->shortMove = distance <= model->getBrakeDistance();
    model->setX(start.x);
    model->setY(0);
    model->setZ(start.y);
    model->setTargetAngle(heading(start.x, start.y, point.x, point.y));
    model->finalApproach = false;
    model->turning = true;
    return true;
}

bool IRTSMove::moveTo(IRTSUnit* target, bool isAutomatic) {
    // A target already held is refused, so repeating the order does not restart the way.
    if (!target || !target->getDisplay() || !model || target == model->getTarget()) return false;
    if (!target->getModel() || !unit || !unit->getModel()) return false;
    model->setTarget(target);
    platform::Vec2 end = target->getModel()->getPosition();
    // A structure aims at the target's own position; other units get the point that regroup()
    // picks for them.
    if (!unit->isStructure()) end = RTSMoveUtil::regroup(target, unit);
    const platform::Vec2 own = unit->getModel()->getPosition();
    if (end.x == own.x && end.y == own.y) return false;
    return moveTo(end, isAutomatic);
}

unsigned IRTSMove::getPassingFrameByDistance(float distance) {
    const float maxSpeed = model ? model->getMaxSpeed() : 0.0f;
    // A unit that cannot move never gets there; the largest count stands for "never".
    if (!(maxSpeed > kEpsilon)) return 0xFFFFFFFFu;
    const float a = model->getConfig() ? model->getConfig()->acceleration() : 0.0f;
    float n = 0;
    float covered = 0;
    // Speeding up covers a + 2a + ... + na in n frames and the rest goes at full speed. With top
    // speed 4, acceleration 1 and distance 30, n is 4 and covered is 10; the other 20 take 5
    // frames, so the answer is 9.
    if (a > 0) {
        n = std::floor(maxSpeed / a);
        covered = a * (n + 1) * n * 0.5f;
    }
    // A distance shorter than the run-up makes the second term zero or negative, so the sum is
    // held at 0 before it is cast to unsigned.
    const float frames = n + std::ceil((distance - covered) / maxSpeed);
    return frames > 0 ? static_cast<unsigned>(frames) : 0u;
}

// Measured from the x axis towards z, between -180 and 180: a point straight ahead along z gives
// 90.
float IRTSMove::heading(float fromX, float fromZ, float toX, float toZ) {
    return std::atan2(toZ - fromZ, toX - fromX) * kDegreesPerRadian;
}

void IRTSMove::stop() {
    if (model) model->stopped = true;
}

void IRTSMove::start() {
    if (model) model->stopped = false;
}

void IRTSMove::face2Target() {
    if (!unit || !unit->getModel() || !model) return;
    IRTSWeapon* weapon = unit->getWeapon();
    IRTSWeaponModel* weaponModel = weapon ? weapon->getModel() : nullptr;
    if (!weaponModel) return;
    platform::Vec2 aim;
    // An aimed ground point goes before a target unit.
    if (weaponModel->hasTargetPt()) {
        aim = weaponModel->getTargetPt();
    } else if (weaponModel->getTarget() && weaponModel->getTarget()->getModel()) {
        aim = weaponModel->getTarget()->getModel()->getPosition();
    } else {
        return;
    }
    const int ax = static_cast<int>(aim.x);
    const int az = static_cast<int>(aim.y);
    // Next x and z keep the last aim cut to whole numbers, so a target shifting within the same
    // whole numbers leaves the heading alone.
    if (ax == model->getNextX() && az == model->getNextZ()) return;
    const platform::Vec2& own = unit->getModel()->getPosition();
    model->setTargetAngle(heading(own.x, own.y, aim.x, aim.y));
    model->setNextX(ax);
    model->setNextZ(az);
}

float IRTSMove::turnStep() {
    if (!model) return 0;
    const RTSConfig::RTSCfgMover* config = model->getConfig();
    const float maxSpeed = model->getMaxSpeed();
    float desired = 0;
    if (!model->stopped) {
        desired = maxSpeed;
        if (desired > 0 && !model->shortMove && !model->finalApproach &&
            model->getTargetDistance() < model->getBrakeDistance() + maxSpeed) {
            // One step before the braking point the heading locks exactly on the end point.
            model->finalApproach = true;
            // This snap ignores the turn rate. The finalApproach flag keeps it to once per order,
            // until moveTo() clears the flag. With brake distance 10 and top speed 4 it comes in
            // the first frame with less than 14 left.
            model->setTargetAngle(heading(model->getX(), model->getZ(), model->getEndX(), model->getEndZ()));
            model->setAngle(model->getTargetAngle());
            model->turning = true;
            return desired;
        }
    }
    const float targetAngle = model->getTargetAngle();
    if (std::fabs(model->getAngle() - targetAngle) < kEpsilon) {
        model->turning = false;
        return desired;
    }
    // Without a turn rate the heading reaches the target angle in this one step.
    float next = targetAngle;
    const float turn = config ? config->turn() : 0.0f;
    if (turn != 0) {
        // The difference is folded so that the turn goes the short way round: from 170 to -170 it
        // is -340, which becomes 20, and a rate of 5 gives a heading of 175.
        float d = targetAngle - model->getAngle();
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        if (std::fabs(d) > turn) next = d > 0 ? model->getAngle() + turn : model->getAngle() - turn;
        const float slowdown = config ? config->turnslowdown() : 0.0f;
        // More than 9 degrees off, the unit also slows: a slowdown of 0.25 makes a wanted speed of
        // 4 into 3.
        if (std::fabs(d) > 9 && slowdown > 0) desired *= 1 - slowdown;
    }
    model->setAngle(next);
    model->turning = true;
    if (model->shortMove) desired = 0;   // a short move turns in place first
    return desired;
}

// Writes the 3D and the flat position together so that they agree on the ground point; the unit's
// own height is kept.
void IRTSMove::placeUnit(float x, float z, float y) {
    IRTSUnitModel* unitModel = unit ? unit->getModel() : nullptr;
    if (!unitModel) return;
    unitModel->setPosition3D(platform::Vec3(x, unitModel->getPosition3D().y, z + y));
    unitModel->setPosition(platform::Vec2(x, z + y));
}

void IRTSMove::move() {
    if (!model) return;
    const float desired = turnStep();
    // The turn step comes before this check, so a unit at rest can still swing to a new heading.
    if (model->stopped && model->getSpeed() <= kEpsilon) return;
    const RTSConfig::RTSCfgMover* config = model->getConfig();
    const float acceleration = config ? config->acceleration() : 0.0f;
    const float deceleration = config ? config->deceleration() : 0.0f;
    const float brake = model->getBrakeDistance();
    float v = model->getSpeed();
    if (v < desired) {
        v = std::min(v + acceleration, desired);
    } else if (v > desired) {
        v = std::max(v - deceleration, 0.0f);
    }
    // From the braking point on, braking from full speed ends on the end point.
    if (std::fabs(static_cast<double>(model->getTargetDistance()) - brake) < 0.1) v = model->getMaxSpeed();
    model->setSpeed(v);
    float step = v;
    // With 12 left, a brake distance of 10 and a speed of 4, a full step would jump past the
    // braking point to 8, so the step is cut to 2.
    if (model->getTargetDistance() > brake + 0.1f && model->getTargetDistance() - v < brake) {
        step = model->getTargetDistance() - brake;   // land exactly on the braking point
    }
    if (model->shortMove) {
        // The frame that reaches the heading still counts as turning, so walking starts one frame
        // later.
        if (model->turning) return;
        // A step that would reach or pass the end point ends there too (otherwise a short
        // move that overshoots by more than a tenth walks on for ever), and the unit is at
        // rest there (otherwise it would coast on past its point).
        if (model->getTargetDistance() <= model->getTotalDistance() * 0.1f || step >= model->getTargetDistance()) {
            model->setSpeed(0);
            model->setTargetDistance(0);
            model->setX(model->getEndX());
            model->setZ(model->getEndZ());
            if (unit && unit->getModel()) {
                unit->getModel()->setPosition3D(platform::Vec3(model->getEndX(), 0, model->getEndZ()));
                unit->getModel()->setPosition(platform::Vec2(model->getEndX(), model->getEndZ()));
            }
            model->moving = false;
            model->stopped = true;
            return;
        }
    }
    // Ends the coasting once the speed has run out; a unit whose top speed is 0 comes to rest here
    // too.
    if (desired == 0 && model->getSpeed() <= kEpsilon) {
        model->moving = false;
        model->stopped = true;
        return;
    }
    // The step follows the present heading, not the line to the end point, so a turning unit flies
    // or walks a curve and its distance has to be measured again.
    const float nx = model->getX() + model->getCos() * step;
    const float nz = model->getZ() + model->getSin() * step;
    const float ex = model->getEndX() - nx;
    const float ez = model->getEndZ() - nz;
    model->setTargetDistance(std::sqrt(ex * ex + ez * ez));
    model->moving = true;
    model->setX(nx);
    model->setZ(nz);
    placeUnit(nx, nz, model->getY());
    // With top speed 4, deceleration 1 and 10 left, the full step leaves 6 and the order is
    // stopped here; the next steps of 3, 2 and 1 then end on the point.
    if (!model->stopped && model->hasBrake() && !model->shortMove &&
        static_cast<double>(model->getTargetDistance()) + 0.1 < brake) {
        // Inside the brake distance: coast to rest along the heading from the next frame.
        stop();
    }
}

// The tick count belongs here because RTSAirMove times its re-aiming by it: two runs differing
// only in that count can part later.
void IRTSMove::hashState(RTSBattleHash& hash) const {
    hash.begin("mover");
    hash.add("type", type);
    hash.add("tick", tickCount);
    hash.add("secondElapsed", secondElapsed);
    hash.add("elapsedSeconds", elapsedSeconds);
    hash.add("automatic", automatic);
    if (model) model->hashState(hash);
}

} // namespace Quarvel
