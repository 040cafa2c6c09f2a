#pragma once

#include <vector>

#include "Platform/Core/Math.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSUnit;
class RTSBattleHash;

// A mover's changing state: where the unit is on its way, where the order ends, its
// heading, speeds and flags, read by weapons, displays, formations and projectiles.
class IRTSMoveModel {
public:
    virtual ~IRTSMoveModel() = default;

    const RTSConfig::RTSCfgMover* getConfig() const { return config; }
    // Keeps the record and takes its speed as the maximum speed.
    void setConfig(const RTSConfig::RTSCfgMover* record);
    std::vector<platform::Vec2>& getWaypoints() { return waypoints; }
    // Puts the points of the answer to the latest path request at the front of the way;
    // answers to older requests are dropped.
    void setWaypoints(const std::vector<platform::Vec2>& points);

    float getX() const { return x; }
    void setX(float v) { x = v; }
    float getY() const { return y; }
    void setY(float v) { y = v; }
    float getZ() const { return z; }
    void setZ(float v) { z = v; }
    float getEndX() const { return endX; }
    void setEndX(float v) { endX = v; }
    float getEndY() const { return endY; }
    void setEndY(float v) { endY = v; }
    float getEndZ() const { return endZ; }
    void setEndZ(float v) { endZ = v; }
    int getNextX() const { return nextX; }
    void setNextX(int v) { nextX = v; }
    int getNextZ() const { return nextZ; }
    void setNextZ(int v) { nextZ = v; }
    float getStartX() const { return startX; }
    void setStartX(float v) { startX = v; }
    float getStartY() const { return startY; }
    void setStartY(float v) { startY = v; }
    float getStartZ() const { return startZ; }
    void setStartZ(float v) { startZ = v; }
    float getTargetAngle() const { return targetAngle; }
    void setTargetAngle(float v) { targetAngle = v; }
    float getSpeed() const { return speed; }
    void setSpeed(float v) { speed = v; }
    float getTargetDistance() const { return targetDistance; }
    void setTargetDistance(float v) { targetDistance = v; }
    float getTotalDistance() const { return totalDistance; }
    void setTotalDistance(float v) { totalDistance = v; }
    float getBrakeDistance() const { return brakeDistance; }
    IRTSUnit* getTarget() const { return target; }
    void setTarget(IRTSUnit* unit) { target = unit; }
    float getCos() const { return cosine; }
    float getSin() const { return sine; }
    int getTangentialAngle() const { return tangentialAngle; }
    void setTangentialAngle(int v) { tangentialAngle = v; }
    float getMaxSpeed() const { return maxSpeed; }
    // The top speed, and with it the distance it takes to brake from it to rest.
    void setMaxSpeed(float s);
    float getAngle() const { return angle; }
    // The heading in degrees, with its cosine and sine; headings are not normalised.
    void setAngle(float degrees);
    // Whether the unit brakes before its end point.
    bool hasBrake() const;
    int getPathSerial() const { return pathSerial; }
    void setPathSerial(int v) { pathSerial = v; }
    int getAcceptedPathSerial() const { return acceptedPathSerial; }
    void setAcceptedPathSerial(int v) { acceptedPathSerial = v; }

    bool moving = false;
    bool turning = false;
    bool pathPending = false;
    bool stopped = true;
    bool finalApproach = false;
    bool firedFromAir = false;
    bool holdFireUntilStopped = false;
    bool brakeEnabled = true;
    bool shortMove = false;

    // Feeds the move state into the battle hash.
    void hashState(RTSBattleHash& hash) const;

protected:
    const RTSConfig::RTSCfgMover* config = nullptr;   // not owned
    std::vector<platform::Vec2> waypoints;
    float x = 0, y = 0, z = 0;
    float endX = 0, endY = 0, endZ = 0;
    int nextX = 0, nextZ = 0;
    float startX = 0, startY = 0, startZ = 0;
    float targetAngle = 135;
    float speed = 0;
    float targetDistance = 0;
    float totalDistance = 0;
    float brakeDistance = 0;
    IRTSUnit* target = nullptr;   // not owned
    float cosine = -0.70710677f;  // heading 135
    float sine = 0.70710677f;
    int tangentialAngle = 0;
    float maxSpeed = 0;
    int pathSerial = 0;
    int acceptedPathSerial = 0;
    float angle = 135;
};

// The move model every mover uses.
class RTSMoveModel : public IRTSMoveModel {};

} // namespace Quarvel
