#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/RTSRetainedItems.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "config.pb.h"

namespace Quarvel {

class RTSBattleHash;

class IRTSUnit;

// A weapon firing its shots at a point on its own, one every projectileRate frames.
class RTSWeaponFireDotItem : public platform::Ref {
public:
    static RTSWeaponFireDotItem* create(IRTSUnit* unit, RTSConfig::RTSCfgWeapon* weapon, const platform::Vec2& point);
    bool init(IRTSUnit* unit, RTSConfig::RTSCfgWeapon* weapon, const platform::Vec2& point);
    virtual uint32_t getFired() const { return fired_; }
    virtual void setFired(uint32_t fired) { fired_ = fired; }
    virtual const platform::Vec2& getPosition() const { return position_; }
    virtual void setPosition(const platform::Vec2& point) { position_ = point; }
    virtual RTSConfig::RTSCfgWeapon* getWeapon() const { return weapon_; }
    virtual void setWeapon(RTSConfig::RTSCfgWeapon* weapon) { weapon_ = weapon; }
    virtual IRTSUnit* getUnit() const { return unit_; }
    virtual void setUnit(IRTSUnit* unit) { unit_ = unit; }
    virtual int32_t getTime() const { return time_; }
    virtual void setTime(int32_t time) { time_ = time; }
    virtual int32_t getCount() const { return count_; }
    virtual void setCount(int32_t count) { count_ = count; }

private:
    uint32_t fired_ = 0;
    platform::Vec2 position_;
    RTSConfig::RTSCfgWeapon* weapon_ = nullptr;   // not owned
    IRTSUnit* unit_ = nullptr;                    // not owned
    int32_t time_ = 0;
    int32_t count_ = 0;
};

// The weapons that fire on their own over a time, run every battle frame.
class RTSWeaponFireDot : public RTSRetainedItems<RTSWeaponFireDotItem> {
public:
    static RTSWeaponFireDot* shared();   // created on first use
    static void purge();
    // Empties the list as the battle's clearing does, and the frame count.
    void clear();
    virtual ~RTSWeaponFireDot();

    virtual void tick();
    // Adds a volley of the weapon at the point; nothing without a unit or for an unknown
    // weapon.
    virtual void fire(IRTSUnit* unit, const std::string& weaponId, const platform::Vec2& point);
    virtual void clean();
    // Feeds the volleys, in order, into the battle hash.
    void hashState(RTSBattleHash& hash) const;

private:
    RTSWeaponFireDot() = default;
};

} // namespace Quarvel
