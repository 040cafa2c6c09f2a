#include "Foundation/QVConfigs.h"

#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/RTSConfiguration.h"
#include "Game/QVBuilding.h"
#include "Game/QVEntityManager.h"
#include "Platform/Files/FileUtils.h"
#include "support/TempFolder.h"

using Quarvel::QVConfigs;

namespace {

std::string fallbackText() {
    return platform::FileUtils::shared().getStringFromFile("config/configs.json");
}

// A building of the type and level placed on the base, as a loaded base record gives it.
void placeBuilding(int type, int level) {
    Quarvel::QVData* record = Quarvel::QVJson::decode("{\"t\": " + std::to_string(type) + ", \"l\": " +
                                                      std::to_string(level) + "}");
    Quarvel::QVBuilding* building = Quarvel::QVEntityManager::shared()->createBuilding(record);
    record->release();
    ASSERT_NE(building, nullptr) << type;
    building->setPlaced(true);
}

} // namespace

// The configuration's allowances against the base the entity manager holds.
class QVConfigsTest : public testsupport::PlatformTest {
protected:
    QVConfigs* setUpFromFixture() {
        QVConfigs* configs = QVConfigs::shared();
        configs->setup(fallbackText());
        return configs;
    }
};

TEST_F(QVConfigsTest, BuildingAllowanceFollowsTheBaseCentreLevel) {
    QVConfigs* configs = setUpFromFixture();
    Quarvel::RTSConfiguration::shared()->load();
    Quarvel::QVEntityManager* base = Quarvel::QVEntityManager::shared();
    base->clear();
    EXPECT_EQ(configs->getCanBuildingCount(0), 0);   // no base centre

    placeBuilding(14, 2);
    base->updateGlobalBuildingHandler();
    placeBuilding(54, 1);
    base->updateGlobalBuildingHandler();
    placeBuilding(1, 1);
    base->updateGlobalBuildingHandler();
    placeBuilding(50, 1);
    base->updateGlobalBuildingHandler();
    placeBuilding(50, 1);
    base->updateGlobalBuildingHandler();
    // At base level 2, by group (allowed at level 2 minus built):
    //   1: metal factory 2 - 1, oil factory 1 - 0 (needs a metal factory), uranium factory
    //      none yet, metal store 1, oil store 1, uranium store none yet, power plant 1,
    //      green mine 1
    //   2: barracks 1, technology centre 1 but it needs a barracks, hero altar none yet
    //   3: trap mine 4 - 2, high-explosive mine 2, watch tower 1, machine-gun tower 2 - 1,
    //      sentry tower 1 (needs a machine-gun tower), mortar none yet, flame thrower 1,
    //      power towers none yet
    //   4: base centre 1 - 1
    const struct { int group, count; } cases[] = {{1, 6}, {2, 1}, {3, 8}, {4, 0}, {9, 0}, {0, 15}};
    for (const auto& c : cases) EXPECT_EQ(configs->getCanBuildingCount(c.group), c.count) << c.group;

    // Without the machine-gun tower the sentry tower's requirement fails, and without a
    // power plant at level 2 the power towers' do; a base at level 9 takes each item's
    // last allowance: mines 10 and 8, watch tower 1, machine-gun tower 5, mortar 2,
    // flame thrower 2.
    base->clear();
    placeBuilding(14, 9);
    base->updateGlobalBuildingHandler();
    EXPECT_EQ(configs->getCanBuildingCount(3), 10 + 8 + 1 + 5 + 2 + 2);
    // More built than allowed counts below zero: five trap mines where a base at level 1
    // allows two, beside one watch tower and one machine-gun tower still to build.
    base->clear();
    placeBuilding(14, 1);
    base->updateGlobalBuildingHandler();
    for (int i = 0; i < 5; ++i) placeBuilding(50, 1);
    base->updateGlobalBuildingHandler();
    EXPECT_EQ(configs->getCanBuildingCount(3), (2 - 5) + 1 + 1);
    base->clear();
}
