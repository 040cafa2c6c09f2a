#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/RTSRetainedItems.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class RTSBattleHash;

class IRTSPlayer;
class IRTSUnit;

// One damage-over-time spot: a list of effect ids applied at a point every interval
// until its end, with times in milliseconds of the battle clock. It refers to its owner
// unit without owning it; the unit manager keeps dead units until the battle is cleared.
class RTSDotEffectItem : public platform::Ref {
public:
    static RTSDotEffectItem* create() { return platform::createAutoreleased<RTSDotEffectItem>(); }
    virtual bool init() { return true; }
    virtual const platform::Vec2& getPosition() const { return position_; }
    virtual void setPosition(const platform::Vec2& point) { position_ = point; }
    virtual IRTSPlayer* getOwnerPlayer() const { return ownerPlayer_; }
    virtual void setOwnerPlayer(IRTSPlayer* player) { ownerPlayer_ = player; }
    virtual IRTSUnit* getOwnerUnit() const { return ownerUnit_; }
    virtual void setOwnerUnit(IRTSUnit* unit) { ownerUnit_ = unit; }
    virtual int64_t getBeginTime() const { return beginTime_; }
    virtual void setBeginTime(int64_t time) { beginTime_ = time; }
    virtual int64_t getEndTime() const { return endTime_; }
    virtual void setEndTime(int64_t time) { endTime_ = time; }
    virtual int64_t getPrevTime() const { return prevTime_; }
    virtual void setPrevTime(int64_t time) { prevTime_ = time; }
    virtual int64_t getInterval() const { return interval_; }
    virtual void setInterval(int64_t interval) { interval_ = interval; }
    // Applies the effect ids at the position, the owner unit as their source.
    virtual void onTick();
    virtual void onAttach() {}
    // The times back to 0, owner unit and player forgotten.
    virtual void onDettach();

    const std::vector<std::string>& getEffectIds() const { return effectIds_; }
    void setEffectIds(const std::vector<std::string>& ids) { effectIds_ = ids; }

private:
    platform::Vec2 position_;
    IRTSPlayer* ownerPlayer_ = nullptr;   // not owned
    IRTSUnit* ownerUnit_ = nullptr;       // not owned
    int64_t beginTime_ = 0;
    int64_t endTime_ = 0;
    int64_t prevTime_ = 0;
    int64_t interval_ = 0;
    std::vector<std::string> effectIds_;
};

// The damage-over-time spots of the battle, applied every battle frame, the newest first.
class RTSDotEffectFactory : public RTSRetainedItems<RTSDotEffectItem> {
public:
    static RTSDotEffectFactory* shared();   // created on first use
    static void purge();
    // Empties the list as the battle's clearing does, and the frame count.
    void clear();
    virtual ~RTSDotEffectFactory();

    // Removes the spots whose end has passed and applies those whose interval has.
    virtual void tick();
    // Retains the item and appends it after its onAttach.
    virtual void add(RTSDotEffectItem* item);
    // Every item detached (the last first) and dropped, nothing applied.
    virtual void removeAll();
    // Feeds the items, in order, into the battle hash.
    void hashState(RTSBattleHash& hash) const;

private:
    RTSDotEffectFactory() = default;
};

} // namespace Quarvel
