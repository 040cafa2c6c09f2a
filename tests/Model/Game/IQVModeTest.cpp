// The save delta: entity tables, base properties and research against the acknowledged
// snapshot.
#include <gtest/gtest.h>

#include "support/fixtures/IQVModeFixture.h"

namespace {

// A building's pending stamps and collected resources ride with its record in build saves.
TEST_F(IQVModeTest, ABuildingAddsItsPendingSaveValuesInBuildSaves) {
    QVBuilding* factory = place(R"({"id": 2, "t": 1, "l": 1})", 16, 10);
    ASSERT_NE(nullptr, factory);
    IQVMode::EntityTable& before = IQVMode::oldTable("buildingdata");
    QVEntityManager::shared()->exportBuildings(before);
    IQVMode::newTable("buildingdata") = before;
    factory->setCollectStamp(1700000000);
    factory->getResourceDelta()->update(0, 40);

    QVModeManager::shared()->setSavingMode(1);
    QVData* delta = mode()->diffEntity("buildingdata");
    EXPECT_TRUE(sameAs(delta, R"({"mod": [{"id": 2, "bp": 1700000000, "resources": {"r1": 40}}]})"));
    delta->release();

    // A construction started since carries its start stamp.
    factory->clearSaveStatus();
    factory->setCountdownBuild(60);
    ASSERT_GT(factory->getBuildStamp(), 0);
    delta = mode()->diffEntity("buildingdata");
    ASSERT_NE(nullptr, delta->getItem("mod"));
    EXPECT_EQ(factory->getBuildStamp(), delta->getItem("mod")->getItem(0)->getInteger("bu"));
    EXPECT_FALSE(delta->getItem("mod")->getItem(0)->hasProperty("bp")) << "the acknowledged stamp went";
    delta->release();

    QVModeManager::shared()->setSavingMode(2);
    delta = mode()->diffEntity("buildingdata");
    EXPECT_TRUE(sameAs(delta, "{}")) << "only the own base's saves carry them";
    delta->release();
}

} // namespace
