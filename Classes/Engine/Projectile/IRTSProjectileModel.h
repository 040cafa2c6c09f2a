#pragma once

#include <string>
#include <vector>

#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

// A shot's changing data: whether it flies or waits for reuse, whether it has hit, who
// fired it at whom with which weapon and effects, and its flight's start and end.
class IRTSProjectileModel : public IRTSUnitModel {
public:
    virtual void setInUse(bool value) { inUse = value; }
    virtual IRTSUnit* getSourceUnit() const { return sourceUnit; }
    virtual void setSourceUnit(IRTSUnit* unit) { sourceUnit = unit; }
    virtual IRTSUnit* getTargetUnit() const { return targetUnit; }
    virtual void setTargetUnit(IRTSUnit* unit) { targetUnit = unit; }
    virtual IRTSUnit* getStartUnit() const { return startUnit; }
    virtual void setStartUnit(IRTSUnit* unit) { startUnit = unit; }
    virtual RTSConfig::RTSCfgWeapon* getWeapon() const { return weapon; }
    virtual void setWeapon(RTSConfig::RTSCfgWeapon* definition) { weapon = definition; }
    virtual const std::vector<std::string>& getEffects() const { return effects; }
    virtual void setEffects(const std::vector<std::string>& ids) { effects = ids; }
    virtual float getStartX() const { return startX; }
    virtual void setStartX(float v) { startX = v; }
    virtual float getStartY() const { return startY; }
    virtual void setStartY(float v) { startY = v; }
    virtual float getStartZ() const { return startZ; }
    virtual void setStartZ(float v) { startZ = v; }
    virtual float getEndX() const { return endX; }
    virtual void setEndX(float v) { endX = v; }
    virtual float getEndY() const { return endY; }
    virtual void setEndY(float v) { endY = v; }
    virtual float getEndZ() const { return endZ; }
    virtual void setEndZ(float v) { endZ = v; }
    virtual int32_t getFrameBeforeHit() const { return frameBeforeHit; }
    virtual void setFrameBeforeHit(int32_t frames) { frameBeforeHit = frames; }
    virtual const std::vector<std::string>& getEffectCallHistory() const { return effectCallHistory; }
    virtual void setEffectCallHistory(const std::vector<std::string>& ids) { effectCallHistory = ids; }
    virtual const std::vector<uint32_t>& getEffectTargetHistory() const { return effectTargetHistory; }
    virtual void setEffectTargetHistory(const std::vector<uint32_t>& ids) { effectTargetHistory = ids; }

    bool isInUse() const { return inUse; }
    // A shot's id counts the battle's launches, no unit's id: it goes in as it is.
    void hashState(RTSBattleHash& hash) const override;
    bool isHit() const { return hit; }
    void setHit(bool value) { hit = value; }

protected:
    bool inUse = false;
    bool hit = false;
    IRTSUnit* sourceUnit = nullptr;   // not owned
    IRTSUnit* targetUnit = nullptr;   // not owned
    IRTSUnit* startUnit = nullptr;    // not owned
    RTSConfig::RTSCfgWeapon* weapon = nullptr;   // not owned
    std::vector<std::string> effects;
    float startX = 0, startY = 0, startZ = 0, endX = 0, endY = 0, endZ = 0;
    int32_t frameBeforeHit = 0;
    std::vector<std::string> effectCallHistory;
    std::vector<uint32_t> effectTargetHistory;
};

} // namespace Quarvel
