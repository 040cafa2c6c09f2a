// Inputs the unit data file's fuzz target found.

#include <climits>

#include "Engine/Upgrade/RTSLegacyConfigUtil.h"
#include "support/BattleData.h"

using namespace RTSConfig;
using Quarvel::RTSLegacyConfigUtil;

class RTSLegacyConfigUtilFuzzTest : public testsupport::BattleDataTest {};

// Unsigned fields above 2^31 (and upgrade amounts beyond the int range) were converted
// from float to int undefined; the level queries saturate.
TEST_F(RTSLegacyConfigUtilFuzzTest, AmountsBeyondTheIntRangeSaturate) {
    RTSCfgFile file;
    file.set_version(1);
    RTSCfgWeapon* weapon = file.add_weapons();
    weapon->set_id("w");
    weapon->set_maxrange(4000000000u);
    weapon->set_rate(3000000000u);
    weapon->set_projectilerate(2147483520u);
    RTSCfgUpgrade* upgrade = file.add_upgrades();
    upgrade->set_id("up");
    upgrade->set_leveltype(RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL);
    RTSCfgUpgradeItem* item = upgrade->add_items();
    item->set_apply(RTS_UPGRADE_APPLY_TYPE_UNIT);
    item->add_targets("w");
    RTSCfgUpgradeLevel* level = item->add_levels();
    level->set_time(0);
    RTSCfgUpgradeProperty* property = level->add_properties();
    property->set_type(RTS_PROPERTY_TYPE_WEAPON_RANGE);
    property->set_amount(-1e30f);
    loadDataFile(file);

    EXPECT_EQ(RTSLegacyConfigUtil::getMaxAttackRange("w", 1), INT_MAX);
    EXPECT_EQ(RTSLegacyConfigUtil::getReloadTime("w", 1), INT_MAX);
    EXPECT_EQ(RTSLegacyConfigUtil::getFireRate("w", 1), 2147483520);
    EXPECT_EQ(RTSLegacyConfigUtil::getMaxAttackRange("w", 2), INT_MIN);
}
