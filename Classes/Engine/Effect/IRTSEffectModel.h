#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSPlayer;
class IRTSUnit;
class RTSBattleHash;

// One application of an effect: who applies it, to whom or where, the chain of effects
// that led to it, and a private copy of its effect record, which upgrades by level may
// rewrite without touching the shared data.
class IRTSEffectModel {
public:
    IRTSEffectModel() = default;
    virtual ~IRTSEffectModel();

    virtual RTSConfig::RTSCfgEffect* getConfig() const { return config_; }
    // Keeps a full private copy of the definition and takes its target priorities.
    virtual void setConfig(const RTSConfig::RTSCfgEffect* definition);
    virtual void setInUse(bool inUse) { inUse_ = inUse; }
    virtual void setPlayer(IRTSPlayer* player) { player_ = player; }
    // The player set, else the source unit's owner, which is then kept.
    virtual IRTSPlayer* getPlayer();
    virtual IRTSUnit* getSourceUnit() const { return sourceUnit_; }
    virtual void setSourceUnit(IRTSUnit* unit) { sourceUnit_ = unit; }
    virtual IRTSUnit* getTargetUnit() const { return targetUnit_; }
    virtual void setTargetUnit(IRTSUnit* unit) { targetUnit_ = unit; }
    virtual IRTSUnit* getLinkUnit() const { return linkUnit_; }
    virtual void setLinkUnit(IRTSUnit* unit) { linkUnit_ = unit; }
    virtual const platform::Vec2& getTargetPoint() const { return targetPoint_; }
    virtual void setTargetPoint(const platform::Vec2& point) { targetPoint_ = point; }
    virtual const std::vector<const RTSConfig::RTSCfgTargetPriority*>& getTargetPriorities() const {
        return priorities_;
    }
    virtual const std::vector<std::string>& getEffectCallHistory() const { return effectCallHistory_; }
    virtual void setEffectCallHistory(const std::vector<std::string>& ids) { effectCallHistory_ = ids; }
    virtual const std::vector<uint32_t>& getEffectTargetHistory() const { return effectTargetHistory_; }
    virtual void setEffectTargetHistory(const std::vector<uint32_t>& ids) { effectTargetHistory_ = ids; }
    // How many times the effect id is in the call history.
    virtual int findEffectCallHistory(const std::string& id) const;

    bool isInUse() const { return inUse_; }

    // Feeds the application's deciding state into the battle hash.
    void hashState(RTSBattleHash& hash) const;

private:
    IRTSEffectModel(const IRTSEffectModel&) = delete;
    IRTSEffectModel& operator=(const IRTSEffectModel&) = delete;

    IRTSUnit* sourceUnit_ = nullptr;   // not owned
    IRTSUnit* targetUnit_ = nullptr;   // not owned
    IRTSUnit* linkUnit_ = nullptr;     // not owned
    platform::Vec2 targetPoint_;
    std::vector<const RTSConfig::RTSCfgTargetPriority*> priorities_;   // into the private copy
    std::vector<std::string> effectCallHistory_;
    std::vector<uint32_t> effectTargetHistory_;
    RTSConfig::RTSCfgEffect* config_ = nullptr;   // owned
    IRTSPlayer* player_ = nullptr;                // not owned
    bool inUse_ = false;
};

} // namespace Quarvel
