/*
 * Takes one building through construction, a cancelled upgrade, a finished upgrade and a repair,
 * in a single run on the test clock. Each stage builds on the oil, level and life left by the one
 * before, so the steps cannot be reordered. At each stage the test compares the live building with
 * its saved record, the oil in the world or the tips and notifications shown.
 */
#include <gtest/gtest.h>

#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUILayers.h"
#include "support/fixtures/QVBuildingScenarioFixture.h"

using namespace Quarvel;

namespace {

class QVBuildingScenarioTest : public QVBuildingScenarioFixture {
protected:
    static std::string lastTip() {
        auto* layer = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
        // Gives an empty text when there is no tip layer, so a comparison fails instead of reading
        // through null.
        return layer ? layer->getLastText() : std::string();
    }
};

TEST_F(QVBuildingScenarioTest, ABuildingLivesThroughItsCommandsOnTheClock) {
    QVGameWorld* world = QVGameWorld::shared();
    stockResources(20000);
    place(R"({"id": 1, "t": 14, "l": 3})", 2, 2);

    // Placed next to the base centre and confirmed: 200 oil, a minute of construction.
    QVData* data = record(R"({"t": 3, "l": 1})");
    QVBuilding* store = manager()->createBuilding(data);
    data->release();
    ASSERT_TRUE(store->preUpgrade());
    ASSERT_TRUE(store->onPlacingConfirm(true));
    // 20000 - 200 = 19800: the price is taken when the place is confirmed, before the minute of
    // construction has passed.
    EXPECT_EQ(19800, world->getResource(1));
    EXPECT_EQ(0, saved(store).l) << "under construction";
    EXPECT_EQ(60, saved(store).cB);
    seconds(30);
    EXPECT_EQ(30, store->getCountdownBuild());
    ASSERT_NE(nullptr, store->getProgressNode());
    EXPECT_TRUE(store->getProgressNode()->isVisible());
    seconds(30);
    EXPECT_TRUE(store->isComplete());
    EXPECT_FALSE(manager()->getWorker()->isBusy());
    EXPECT_EQ(1, saved(store).l);
    EXPECT_FALSE(store->getProgressNode()->isVisible());

    // An upgrade of 600 s, cancelled half-way: half the oil comes back.
    store->upgrade();
    // The upgrade costs 1000 oil, 19800 - 1000 = 18800. Cancelling gives back 500, hence the 19300
    // below.
    EXPECT_EQ(18800, world->getResource(1));
    seconds(300);
    store->cancelUpgrade();
    EXPECT_EQ(19300, world->getResource(1));
    EXPECT_EQ(0, store->getCountdownUpgrade());

    // Upgraded again, past 900 s this time: told by a notification, done at level 2.
    QVConfigs::shared()->getItem(3)->costs[1]->time = 1000;
    // Empties the bridge's record, so that the one notification counted below belongs to this
    // upgrade.
    platform::JavaBridge::shared().reset();
    store->upgrade();
    EXPECT_EQ(1u, platform::JavaBridge::shared().notifications().size());
    QVData* delta = new QVData(QVData::DATA_TYPE_OBJECT);
    store->diff(delta);
    EXPECT_GT(delta->getInteger("bu"), 0) << "the start travels with the next save";
    delta->release();
    store->clearSaveStatus();
    seconds(1000);
    EXPECT_EQ(2, static_cast<int>(store->getLevel()));
    EXPECT_TRUE(platform::JavaBridge::shared().notifications().empty());
    const std::string name = QVLanguage::shared()->getBuildings("building3_name");
    EXPECT_EQ(QVLanguage::shared()->getText("upgrade_complete", "%s%d", name.c_str(), 2), lastTip());

    // Damaged in an attack: the saved life, frozen countdowns, then the repair.
    store->getModel()->setLife(300);
    EXPECT_EQ(300, saved(store).h);
    // 900 of the 1200 life points are missing. 15 x 900 / 1200 = 11.25 is rounded up to 12, and
    // the 12 s run below finish the repair exactly.
    EXPECT_EQ(12, store->getRepairTime()) << "ceil(15 x 900 / 1200)";
    manager()->startRepairs();
    EXPECT_TRUE(store->isRepairing());
    EXPECT_EQ(1, saved(store).rE);
    seconds(12);
    EXPECT_FALSE(store->isRepairing());
    EXPECT_EQ(1200, store->getLife());
    EXPECT_EQ(0, saved(store).rE);
}

} // namespace
