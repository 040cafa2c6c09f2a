/*
 * Stores a player's upgrade levels in two separate containers: a dictionary keyed by upgrade id
 * for player-wide levels, and an array searched by upgrade and unit id for per-unit ones. Setting
 * a level updates the existing record or adds a new one, so repeated calls do not pile up
 * duplicates.
 */
#include "Engine/Upgrade/RTSUpgradeLevels.h"

#include "Engine/Upgrade/RTSUpgradeLevel.h"

namespace Quarvel {

RTSUpgradeLevels* RTSUpgradeLevels::create() {
    return platform::createAutoreleased<RTSUpgradeLevels>();
}

RTSUpgradeLevels::~RTSUpgradeLevels() {
    platform::releaseAndNull(playerLevels_);
    platform::releaseAndNull(unitLevels_);
}

// Must run before any level is set or read, because the other methods use both containers without
// a null check.
bool RTSUpgradeLevels::init() {
    platform::assignRetained(playerLevels_, platform::StringDictionary::create());
    platform::assignRetained(unitLevels_, platform::Array::create());
    return true;
}

void RTSUpgradeLevels::setLevel(const std::string& upgradeId, int32_t level) {
    RTSUpgradeLevel* record = playerLevels_->get<RTSUpgradeLevel>(upgradeId);
    if (!record) {
        record = RTSUpgradeLevel::create();
        record->setUpgradeID(upgradeId);
        playerLevels_->setObject(record, upgradeId);
    }
    record->setLevel(level);
}

void RTSUpgradeLevels::setLevel(const std::string& upgradeId, int32_t level, uint32_t unitId) {
    RTSUpgradeLevel* record = getLevelByUnitID(upgradeId, unitId);
    if (!record) {
        record = RTSUpgradeLevel::create();
        record->setUpgradeID(upgradeId);
        record->setID(unitId);
        unitLevels_->addObject(record);
    }
    record->setLevel(level);
}

// The default of 1 matches RTSUpgradeSystem, where level 1 means the configured record with no
// upgrade entry.
int32_t RTSUpgradeLevels::getLevel(const std::string& upgradeId) const {
    const RTSUpgradeLevel* record = playerLevels_->get<RTSUpgradeLevel>(upgradeId);
    return record ? record->getLevel() : 1;
}

int32_t RTSUpgradeLevels::getLevel(const std::string& upgradeId, uint32_t unitId) const {
    const RTSUpgradeLevel* record = getLevelByUnitID(upgradeId, unitId);
    return record ? record->getLevel() : 1;
}

// A linear scan, so its cost grows with the number of recorded unit upgrades. It ends at the first
// entry that is null or of another type, and records behind such an entry are not found.
RTSUpgradeLevel* RTSUpgradeLevels::getLevelByUnitID(const std::string& upgradeId, uint32_t unitId) const {
    for (platform::Ref* object : *unitLevels_) {
        auto* record = dynamic_cast<RTSUpgradeLevel*>(object);
        if (!record) break;
        if (record->getID() == unitId && record->getUpgradeID() == upgradeId) return record;
    }
    return nullptr;
}

} // namespace Quarvel
