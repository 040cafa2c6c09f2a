/*
 * Holds a mover's numbers and derives those that depend on others: the brake distance from top
 * speed and deceleration, the cosine and sine from the heading. IRTSMove reads them to step the
 * unit and to choose when it coasts. Path answers are checked by serial number before their points
 * join the way.
 */
#include "Engine/Move/IRTSMoveModel.h"

#include <cmath>

#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

namespace {
constexpr float kEpsilon = 1.1920929e-7f;
}

void IRTSMoveModel::setConfig(const RTSConfig::RTSCfgMover* record) {
    config = record;
    // The record has to be stored before this call, since setMaxSpeed() reads the deceleration
    // from it.
    if (record) setMaxSpeed(record->speed());
}

void IRTSMoveModel::setMaxSpeed(float s) {
    maxSpeed = s;
    const float a = config ? config->deceleration() : 0.0f;
    if (a > kEpsilon) {
        // The sum of the speeds s, s - a, ..., s - n x a on the way to rest.
        const float n = std::floor(s / a);
        // For speed 4 and deceleration 1, n is 4 and the result is 4 x 5 - 1 x 5 x 4 / 2 = 10,
        // which is 4 + 3 + 2 + 1 + 0.
        brakeDistance = s * (n + 1) - a * (n + 1) * n * 0.5f;
    }
}

// The angle changes only together with its cosine and sine, which move() uses for the step.
void IRTSMoveModel::setAngle(float degrees) {
    if (std::fabs(angle - degrees) < kEpsilon) return;
    angle = degrees;
    cosine = std::cos(degrees * 0.017453292f);
    sine = std::sin(degrees * 0.017453292f);
}

bool IRTSMoveModel::hasBrake() const {
    return brakeEnabled && config && config->deceleration() > kEpsilon;
}

void IRTSMoveModel::setWaypoints(const std::vector<platform::Vec2>& points) {
    // With request serial 5 and accepted serial 4 the answer is taken and the accepted serial
    // becomes 5; a second answer then finds a difference of 0 and is dropped.
    if (pathSerial - acceptedPathSerial != 1) return;
    acceptedPathSerial = pathSerial;
    waypoints.insert(waypoints.begin(), points.begin(), points.end());
    pathPending = false;
    stopped = false;
}

void IRTSMoveModel::hashState(RTSBattleHash& hash) const {
    hash.begin("moveModel");
    hash.add("x", x);
    hash.add("y", y);
    hash.add("z", z);
    hash.add("startX", startX);
    hash.add("startY", startY);
    hash.add("startZ", startZ);
    hash.add("endX", endX);
    hash.add("endY", endY);
    hash.add("endZ", endZ);
    hash.add("nextX", nextX);
    hash.add("nextZ", nextZ);
    hash.add("angle", angle);
    hash.add("targetAngle", targetAngle);
    hash.add("cos", cosine);
    hash.add("sin", sine);
    hash.add("tangentialAngle", tangentialAngle);
    hash.add("speed", speed);
    hash.add("maxSpeed", maxSpeed);
    hash.add("brakeDistance", brakeDistance);
    hash.add("targetDistance", targetDistance);
    hash.add("totalDistance", totalDistance);
    hash.addUnit("target", target);
    hash.add("moving", moving);
    hash.add("turning", turning);
    hash.add("pathPending", pathPending);
    hash.add("stopped", stopped);
    hash.add("finalApproach", finalApproach);
    hash.add("firedFromAir", firedFromAir);
    hash.add("holdFire", holdFireUntilStopped);
    hash.add("brakeEnabled", brakeEnabled);
    hash.add("shortMove", shortMove);
    hash.add("pathSerial", pathSerial);
    hash.add("acceptedPathSerial", acceptedPathSerial);
    hash.add("waypoints", static_cast<int32_t>(waypoints.size()));
    for (const platform::Vec2& p : waypoints) {
        hash.add("waypointX", p.x);
        hash.add("waypointY", p.y);
    }
}

} // namespace Quarvel
