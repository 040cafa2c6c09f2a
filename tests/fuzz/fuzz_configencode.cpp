// The unit data file "config/configencode.pb" as the battle loads it: read from the asset
// folder, decoded, indexed, and queried as the battle and the older call sites query it.

#include "Engine/Config/RTSCfgPropertyUtil.h"
#include "Foundation/RTSConfiguration.h"
#include "Engine/Upgrade/RTSLegacyConfigUtil.h"
#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "fuzz/FuzzSupport.h"

using namespace Quarvel;

// Feeds the input in as the unit data file and discards what the queries return, so an input only
// stands out by a crash, a hang or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (!fuzzsupport::writeAsset(RTSConfiguration::kDataFile, data, size)) return 0;
    // Inputs share one process, so the previous input's data has to go before load() reads the new
    // file.
    RTSConfiguration::clearFileData();
    RTSConfiguration* configuration = RTSConfiguration::shared();
    configuration->load();

    // Every record of the index, walked as the battle walks one kind.
    RTSConfiguration::Position position = configuration->first();
    // Stays null until getNext answers true, so the loop body never sees it unset; ByteSizeLong
    // makes protobuf visit the record's fields.
    google::protobuf::Message* record = nullptr;
    while (configuration->getNext(position, record)) record->ByteSizeLong();

    const RTSConfig::RTSCfgFile& file = configuration->getFile();
    std::vector<std::string> keys;
    for (const auto& unit : file.units()) keys.push_back(unit.id());
    for (const auto& weapon : file.weapons()) keys.push_back(weapon.id());
    for (const auto& effect : file.effects()) keys.push_back(effect.id());
    for (const auto& upgrade : file.upgrades()) keys.push_back(upgrade.id());
    // Ids are appended list by list, so with 30 units the 24 kept are all units, and duplicates
    // stay in.
    if (keys.size() > 24) keys.resize(24);

    RTSUpgradeSystem* upgrades = RTSUpgradeSystem::shared();
    for (const std::string& id : keys) {
        // Each id goes to all three getters whatever list it came from, so a weapon's id is also
        // looked up as a unit.
        configuration->getUnit(id);
        configuration->getWeapon(id);
        configuration->getPassiveAbility(id);
        for (int level : {1, 2, 7}) {
            RTSLegacyConfigUtil::getMaxAttackRange(id, level);
            RTSLegacyConfigUtil::getFireRate(id, level);
            RTSLegacyConfigUtil::getReloadTime(id, level);
            RTSLegacyConfigUtil::getMaxSpeed(id, level);
            RTSLegacyConfigUtil::getRepairTime(id, level);
        }
        // Enum numbers may have gaps, so undeclared values are skipped before the cast; MAX is
        // itself a declared value, hence <=.
        for (int type = RTSConfig::RTS_PROPERTY_TYPE_MIN; type <= RTSConfig::RTS_PROPERTY_TYPE_MAX; ++type) {
            if (!RTSConfig::RTS_PROPERTY_TYPE_IsValid(type)) continue;
            const auto kind = static_cast<RTSConfig::RTS_PROPERTY_TYPE>(type);
            upgrades->getAmount(kind, id);
            upgrades->getAmount(kind, id, 3, 1.0f);
            RTSCfgPropertyUtil::shared()->getPropertyValue(kind, id);
        }
    }

    fuzzsupport::endInput();
    return 0;
}
