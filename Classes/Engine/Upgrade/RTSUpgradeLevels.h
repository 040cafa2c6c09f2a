#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Array.h"
#include "Platform/Core/Dictionary.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class RTSUpgradeLevel;

// The upgrade levels of one battle player: player-wide levels by upgrade id and
// per-unit levels. A level that was never recorded reads as 1.
class RTSUpgradeLevels : public platform::Ref {
public:
    static RTSUpgradeLevels* create();
    ~RTSUpgradeLevels() override;
    virtual bool init();

    virtual void setLevel(const std::string& upgradeId, int32_t level);
    virtual void setLevel(const std::string& upgradeId, int32_t level, uint32_t unitId);
    // The player-wide level; 1 when none is recorded.
    virtual int32_t getLevel(const std::string& upgradeId) const;
    // The unit's own level; 1 when none is recorded (player-wide levels do not count).
    virtual int32_t getLevel(const std::string& upgradeId, uint32_t unitId) const;
    // The first per-unit record of the upgrade and unit, in insertion order, or null.
    virtual RTSUpgradeLevel* getLevelByUnitID(const std::string& upgradeId, uint32_t unitId) const;

private:
    platform::StringDictionary* playerLevels_ = nullptr;   // retained
    platform::Array* unitLevels_ = nullptr;                // retained
};

} // namespace Quarvel
