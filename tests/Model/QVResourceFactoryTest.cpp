/*
 * Places resource factories and stores in a base and checks production, collection and the figures
 * they report. Ticks add to a factory's exact amount in steps of forty; collecting moves what the
 * base has room for into the world and leaves an entry in the validation list and in the next
 * saved record. A store's fill follows the world's amount and capacity. That state sits in shared
 * singletons, so each test sets power, mode, capacity or configuration there before it ticks or
 * taps.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVResourceFactoryFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVResourceFactoryTest, AFactoryProducesAFractionEveryFortyCountedTicks) {
    QVMetalFactory* factory = hourlyFactory();
    ASSERT_TRUE(factory);
    // Counted from 14, the first step is the 26th tick.
    tickTimes(factory, 25);
    // The counter stands at 14 + 25 = 39 here, one short of a step, so even the exact amount is
    // still zero.
    EXPECT_EQ(0, factory->getStoredExact());
    factory->tick(1);
    // At 100 an hour, forty ticks are worth 100 * 40 / 3600 = 1.111, of which getStored() shows
    // the whole part, 1.
    EXPECT_NEAR(100.0 * 40 / 3600, factory->getStoredExact(), 1e-4);
    EXPECT_EQ(1, factory->getStored());
    tickTimes(factory, 40);
    EXPECT_NEAR(2 * 100.0 * 40 / 3600, factory->getStoredExact(), 1e-4);
    EXPECT_TRUE(factory->isProducing());
}

TEST_F(QVResourceFactoryTest, ACycleOfZeroCountsAsAnHour) {
    QVMetalFactory* factory = hourlyFactory(0);
    ASSERT_TRUE(factory);
    EXPECT_NEAR(100.0f * 40 / 3600, factory->getProduction(40), 1e-4);
}

TEST_F(QVResourceFactoryTest, HalfThePowerHalvesProductionAndAHigherElecLimitStopsIt) {
    QVMetalFactory* factory = hourlyFactory();
    ASSERT_TRUE(factory);
    QVGameWorld::shared()->setPowerRatio(0.5);
    EXPECT_NEAR(50.0f * 40 / 3600, factory->getProduction(40), 1e-4);
    // The limit is read at the level an upgrade reaches.
    QVConfigs::shared()->getItem(1)->elecLimit = {0, 1};
    tickTimes(factory, 26);
    // The one completed step is kept at half rate, 50 * 40 / 3600 = 0.556, although the factory
    // has stopped by now.
    EXPECT_NEAR(50.0 * 40 / 3600, factory->getStoredExact(), 1e-4);
    EXPECT_FALSE(factory->isProducing());
}

TEST_F(QVResourceFactoryTest, NothingIsProducedOutsideBuildModeOrInTheTutorial) {
    QVMetalFactory* factory = hourlyFactory();
    ASSERT_TRUE(factory);
    QVLoginUser::shared()->setInTutorial(true);
    tickTimes(factory, 80);
    EXPECT_EQ(0, factory->getStoredExact());
    QVLoginUser::shared()->setInTutorial(false);
    QVModeManager::shared()->setCurrentModeName(2);
    tickTimes(factory, 80);
    EXPECT_EQ(0, factory->getStoredExact());
    // Ticks spent in the tutorial or in another mode do not advance the counter either, so they
    // are not made up for later.
    EXPECT_EQ(14, factory->getProductionCounter());
}

TEST_F(QVResourceFactoryTest, CollectingMovesWhatFitsAndReportsIt) {
    QVMetalFactory* factory = hourlyFactory();
    ASSERT_TRUE(factory);
    QVGameWorld* world = QVGameWorld::shared();
    world->setCapacity(0, 1000);
    world->setResurce(0, 900);
    factory->setStored(250);
    // The base has room for 1000 - 900 = 100, so 100 of the 250 move and 150 stay in the factory.
    EXPECT_EQ(100, factory->collect());
    EXPECT_EQ(150, factory->getStored());
    EXPECT_EQ(1000, world->getResource(0));
    ASSERT_EQ(1, QVResourceValidation::shared()->getCount());
    const RESOURCE_VALIDATION_ENTITY& entry = QVResourceValidation::shared()->getEntities()[0];
    EXPECT_EQ(4, entry.kind);
    EXPECT_EQ(100, entry.r1);
    EXPECT_EQ(0, entry.r2);
    // The next save reports when and how much was collected.
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    factory->diff(record);
    EXPECT_GT(record->getInteger("bp"), 0);
    ASSERT_TRUE(record->getItem("resources"));
    EXPECT_EQ(100, record->getItem("resources")->getInteger("r1"));
    record->release();
    // The collect sound follows a moment later.
    QVDelayCall::shared()->tick(0.25f);
    // The sound is queued in QVDelayCall, so it plays once that clock has been moved on by hand.
    EXPECT_EQ("snd_metal", RTSAudio::shared()->getLastPlayed());
}

TEST_F(QVResourceFactoryTest, TheLoadedRecordSaysWhetherTheFactoryProduces) {
    const struct {
        const char* record;
        bool producing;
    } cases[] = {
        {R"({"id": 3, "t": 2, "l": 1, "st": 20})", true},
        {R"({"id": 3, "t": 2, "l": 1, "st": 20, "pr": 0})", false},
        {R"({"id": 3, "t": 2, "l": 1, "st": 20, "pr": 1})", true},
    };
    for (const auto& c : cases) {
        QVOilFactory* factory = dynamic_cast<QVOilFactory*>(place(c.record, 20, 10));
        ASSERT_TRUE(factory) << c.record;
        // A record without "pr" counts as producing; an explicit 0 turns production off.
        EXPECT_EQ(c.producing, factory->isProducing()) << c.record;
        EXPECT_EQ(20, factory->getStored());
        // The next case places the same id on the same spot, so the previous factory has to go
        // first.
        QVEntityManager::shared()->clear();
    }
}

TEST_F(QVResourceFactoryTest, AStoreShowsTheFillOfTheBaseAndAnEmptyCapacityAsEmpty) {
    auto* store = dynamic_cast<QVMetalStore*>(place(R"({"id": 4, "t": 3, "l": 1})", 10, 16));
    ASSERT_TRUE(store);
    QVGameWorld* world = QVGameWorld::shared();
    world->setCapacity(0, 2000);
    world->setResurce(0, 500);
    EXPECT_EQ(25, store->percentFullPixels());
    world->setResurce(0, 3000);
    // 3000 of 2000 would be 150 percent; the result is capped at 100.
    EXPECT_EQ(100, store->percentFullPixels());
    EXPECT_EQ(BUILDING::STATE_ICON_STORE_FULL, store->getStateIcon());
    world->setCapacity(0, 0);
    // The world was last given 3000 with no capacity to hold it, and the fill reads 0 rather than
    // full.
    EXPECT_EQ(0, store->percentFullPixels());
}

TEST_F(QVResourceFactoryTest, TheBaseTickProducesAndATapCollects) {
    QVMetalFactory* factory = hourlyFactory();
    ASSERT_TRUE(factory);
    QVConfigs::shared()->getItem(1)->produce = {3600};
    QVGameWorld* world = QVGameWorld::shared();
    world->setCapacity(0, 1000);
    world->setResurce(0, 0);
    // At 3600 an hour each tick is worth 1, so the step reached on the 26th tick (14 + 26 = 40)
    // stores 40.
    for (int second = 0; second < 26; ++second) QVEntityManager::shared()->tick(1);
    EXPECT_EQ(40, factory->getStored());
    EXPECT_EQ(BUILDING::STATE_ICON_METAL, factory->getStateIcon());
    factory->onClick();
    EXPECT_EQ(40, world->getResource(0));
    EXPECT_EQ(0, factory->getStored());
    // Nothing left to collect: the tap is an ordinary one.
    factory->onClick();
    EXPECT_EQ(40, world->getResource(0));
}

TEST_F(QVResourceFactoryTest, ProducersAndStoresDescribeTheirLevels) {
    QVMetalFactory* factory = hourlyFactory();
    ASSERT_TRUE(factory);
    QVItem* item = QVConfigs::shared()->getItem(1);
    std::map<std::string, std::vector<int>> described;
    factory->getDescription(described);
    const int top = factory->getMaxLevel() - 1;
    // The three figures are the first level, the next one and the last; levels index the
    // configuration from zero, hence getMaxLevel() - 1.
    EXPECT_EQ((std::vector<int>{item->get("produce", 0), item->get("produce", 1), item->get("produce", top)}),
              described["output"]);
    EXPECT_EQ((std::vector<int>{500, 500, 500}), described["capacity"]);
    EXPECT_EQ(3u, described["power_label"].size());

    auto* store = dynamic_cast<QVMetalStore*>(place(R"({"id": 4, "t": 3, "l": 1})", 10, 16));
    ASSERT_TRUE(store);
    std::map<std::string, std::vector<int>> stored;
    store->getDescription(stored);
    EXPECT_EQ(1u, stored.size());
    EXPECT_EQ(3u, stored["capacity"].size());
}

} // namespace
