#pragma once

#include <string>
#include <vector>

#include "config.pb.h"

namespace Quarvel {

class IRTSEffectModel;
class IRTSUnit;

// Turns levels into values: the amount of one property of a unit, weapon, effect or
// passive ability at a level, read from the upgrade tables of the unit data file.
// Level 1 is the configured record; level L reads entry L - 2 of an upgrade item's
// levels. Upgraded values replace the base, the last match (tables by id, items and
// properties in file order) winning.
class RTSUpgradeSystem {
public:
    static RTSUpgradeSystem* shared();
    static void purge();
    virtual ~RTSUpgradeSystem() = default;

    // The item's record for the level, or null (null item, level 1 or below, or above
    // the item's last level).
    const RTSConfig::RTSCfgUpgradeLevel* getUpgradeLevel(const RTSConfig::RTSCfgUpgradeItem* item,
                                                         int level) const;
    float getUpgradeLevelPropertyAmount(const RTSConfig::RTSCfgUpgradeProperty* property, float fallback) const;
    // Appends every upgrade table in id order, once for each of its items that targets
    // the id.
    void getUpgrades(const std::string& targetId, std::vector<RTSConfig::RTSCfgUpgrade*>& out) const;

    // The configured amount of the property in the record with the id; 0 when the record
    // or the value does not exist.
    float getAmount(RTSConfig::RTS_PROPERTY_TYPE type, const std::string& id) const;
    // The amount at the level: the configured amount at level 1 or below, else the base
    // replaced by every matching upgrade property. The owner is not used.
    float getAmount(RTSConfig::RTS_PROPERTY_TYPE type, const std::string& id, int level, float base,
                    IRTSUnit* owner = nullptr) const;

    // Rewrites the effect model's private copy of its record for the level of the unit
    // that applies it.
    void upgrade(IRTSEffectModel* effectModel, IRTSUnit* unit) const;
    // Sets the first event amount of a group-life passive ability to its value at the
    // unit's level. This writes into the shared record; the caller restores it.
    void upgrade(RTSConfig::RTSCfgPassiveAbility* ability, IRTSUnit* unit) const;

    // The description keys of a skill (a passive ability, else a weapon), or an empty
    // list. The list belongs to the upgrade system and is replaced by the next call.
    const std::vector<std::string>& getDicKeys(int kind, const std::string& id);

private:
    RTSUpgradeSystem() = default;
    static RTSUpgradeSystem* instance_;
    std::vector<std::string> dicKeys_;
};

} // namespace Quarvel
