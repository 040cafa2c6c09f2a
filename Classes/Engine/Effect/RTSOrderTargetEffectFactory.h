#pragma once

#include <string>
#include <vector>

#include "Engine/RTSRetainedItems.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class RTSBattleHash;

class IRTSPlayer;
class IRTSUnit;

// An order at a target whose effect ids are applied once the owner unit gets there (a
// point) or has hit the target unit; it passes on to the group when its owner dies.
class RTSOrderTargetEffectItem : public platform::Ref {
public:
    static RTSOrderTargetEffectItem* create() { return platform::createAutoreleased<RTSOrderTargetEffectItem>(); }
    virtual bool init() { return true; }
    virtual const platform::Vec2& getTargetPoint() const { return targetPoint_; }
    virtual void setTargetPoint(const platform::Vec2& point) { targetPoint_ = point; }
    virtual IRTSPlayer* getOwnerPlayer() const { return ownerPlayer_; }
    virtual void setOwnerPlayer(IRTSPlayer* player) { ownerPlayer_ = player; }
    virtual IRTSUnit* getOwnerUnit() const { return ownerUnit_; }
    virtual void setOwnerUnit(IRTSUnit* unit) { ownerUnit_ = unit; }
    virtual IRTSUnit* getTargetUnit() const { return targetUnit_; }
    virtual void setTargetUnit(IRTSUnit* unit) { targetUnit_ = unit; }
    // Applies the effect ids at the target point, the owner unit as their source.
    virtual void onTick();
    virtual void onAttach() {}
    virtual void onDettach();

    const std::vector<std::string>& getEffectIds() const { return effectIds_; }
    void setEffectIds(const std::vector<std::string>& ids) { effectIds_ = ids; }

private:
    platform::Vec2 targetPoint_;
    IRTSPlayer* ownerPlayer_ = nullptr;   // not owned
    IRTSUnit* ownerUnit_ = nullptr;       // not owned
    IRTSUnit* targetUnit_ = nullptr;      // not owned
    std::vector<std::string> effectIds_;
};

// The pending orders at targets, checked every battle frame, the newest first.
class RTSOrderTargetEffectFactory : public RTSRetainedItems<RTSOrderTargetEffectItem> {
public:
    static RTSOrderTargetEffectFactory* shared();   // created on first use
    static void purge();
    // Empties the list as the battle's clearing does, and the frame count.
    void clear();
    virtual ~RTSOrderTargetEffectFactory();

    virtual void tick();
    virtual void add(RTSOrderTargetEffectItem* item);
    // Every item detached (the last first) and dropped, nothing applied.
    virtual void removeAll();
    // Feeds the items, in order, into the battle hash.
    void hashState(RTSBattleHash& hash) const;

private:
    RTSOrderTargetEffectFactory() = default;
};

} // namespace Quarvel
