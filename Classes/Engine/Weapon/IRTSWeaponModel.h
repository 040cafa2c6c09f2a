#pragma once

#include <cstdint>

#include "Platform/Core/Math.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSUnit;
class RTSBattleHash;

// The battle's value for "no point": compared exactly.
constexpr float RTS_POINT_NONE_VALUE = 1000000;
inline platform::Vec2 RTS_POINT_NONE() { return platform::Vec2(RTS_POINT_NONE_VALUE, RTS_POINT_NONE_VALUE); }
inline platform::Vec3 RTS_POINT3D_NONE() {
    return platform::Vec3(RTS_POINT_NONE_VALUE, RTS_POINT_NONE_VALUE, RTS_POINT_NONE_VALUE);
}

// A weapon's changing state: its target or aim point, the distance to it, its reload
// and burst counters, and the ranges and rates copied from its definition.
class IRTSWeaponModel {
public:
    // Virtual, so that a weapon deleting its model deletes all of it.
    virtual ~IRTSWeaponModel() = default;
    virtual void setTarget(IRTSUnit* unit);
    virtual IRTSUnit* getTarget() const { return target; }
    virtual void setTargetPt(const platform::Vec2& point) { targetPt = point; }
    virtual const platform::Vec2& getTargetPt() const { return targetPt; }
    virtual bool hasTargetPt() const;
    virtual RTSConfig::RTSCfgWeapon* getConfig() const { return config; }
    virtual void setConfig(RTSConfig::RTSCfgWeapon* definition) { config = definition; }
    virtual int32_t getReloadCD() const { return reloadCD; }
    virtual void setReloadCD(int32_t frames) { reloadCD = frames; }
    virtual int32_t getFireFrame() const { return fireFrame; }
    virtual int32_t getFireCount() const { return fireCount; }
    virtual int32_t getNextFireFrames() const { return nextFireFrames; }
    virtual void setNextFireFrames(int32_t frames) { nextFireFrames = frames; }
    virtual float getTargetDistance() const { return targetDistance; }
    virtual void setTargetDistance(float distance) { targetDistance = distance; }
    virtual float getPursuitDistance() const { return pursuitDistance; }
    virtual void setPursuitDistance(float distance) { pursuitDistance = distance; }
    virtual float getRangeMultiplier() const { return rangeMultiplier; }
    virtual void setRangeMultiplier(float multiplier) { rangeMultiplier = multiplier; }
    virtual float getDamage() const { return damage; }
    virtual void setDamage(float value) { damage = value; }

    // Plain fields without slots of their own.
    void setFireFrame(int32_t value) { fireFrame = value; }
    void setFireCount(int32_t value) { fireCount = value; }
    bool isFired() const { return fired; }
    void setFired(bool value) { fired = value; }
    float getMaxRange() const { return maxRange; }
    void setMaxRange(float value) { maxRange = value; }
    float getMinRange() const { return minRange; }
    void setMinRange(float value) { minRange = value; }
    float getRate() const { return rate; }
    void setRate(float value) { rate = value; }
    float getProjectileRate() const { return projectileRate; }
    void setProjectileRate(float value) { projectileRate = value; }
    float getProjectileCount() const { return projectileCount; }
    void setProjectileCount(float value) { projectileCount = value; }

    // Feeds the weapon state into the battle hash.
    void hashState(RTSBattleHash& hash) const;

protected:
    RTSConfig::RTSCfgWeapon* config = nullptr;   // not owned
    int32_t reloadCD = 0;
    int32_t fireFrame = 0;
    int32_t fireCount = 0;
    int32_t nextFireFrames = 0;
    float targetDistance = -1;
    float pursuitDistance = 0;
    float rangeMultiplier = 1;
    float damage = 0;
    bool fired = false;
    IRTSUnit* target = nullptr;   // not owned
    platform::Vec2 targetPt = RTS_POINT_NONE();
    float maxRange = 0, minRange = 0, rate = 0, projectileRate = 0, projectileCount = 0;
};

} // namespace Quarvel
