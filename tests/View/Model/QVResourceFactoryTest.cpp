/*
 * Puts resource buildings of the base and of the world map through storing, collecting and
 * tapping, and checks the stock, tips, sound and menu that follow. A collection moves a building's
 * stored amount into the stock held by QVGameWorld, so the tests set capacity and stock there
 * first. The stores on the map take their rate and limit from the forts the player holds, which is
 * why the forts are set up before the stores are placed.
 */
#include <gtest/gtest.h>

#include "View/UI/QVUIManager.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/QVWorldMap.h"
#include "support/fixtures/QVResourceFactoryFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVResourceFactoryTest, CollectingIntoAFullStockRefusesAndKeepsTheStock) {
    QVMetalFactory* factory = hourlyFactory();
    ASSERT_TRUE(factory);
    QVGameWorld* world = QVGameWorld::shared();
    // Stock and capacity are both 1000, so there is no room for even one of the 250 stored.
    world->setCapacity(0, 1000);
    world->setResurce(0, 1000);
    factory->setStored(250);
    EXPECT_EQ(0, factory->collect());
    EXPECT_EQ(250, factory->getStored());
    EXPECT_EQ("snd_error", RTSAudio::shared()->getLastPlayed());
    ASSERT_EQ(1u, QVUIManager::shared()->getShownTips().size());
    EXPECT_EQ(1003, QVUIManager::shared()->getShownTips()[0].second);
    EXPECT_EQ(0, QVResourceValidation::shared()->getCount());
}

TEST_F(QVResourceFactoryTest, MapStoresProduceInTurnFromTheHeldForts) {
    // Island entries: id, type, -, kind from 1, production an hour, capacity, territory,
    // x, y; the fixture's territory 5 has no forts of its own.
    QVData* islands = QVConfigs::shared()->getGeneralConfig("map")->getItem("island");
    for (const char* entry : {"[91, 0, 0, 1, 3600, 500, 5, 0, 0]", "[92, 0, 0, 2, 7200, 500, 5, 0, 0]"}) {
        QVData* island = record(entry);
        islands->add(island);
        island->release();
    }
    // The player holds both forts of the territory.
    QVData* preloaded = record(R"({"attacklist": [{"ld": 91, "st": 1}, {"ld": 92, "st": 1}]})");
    QVPreloadedData::shared()->setup(preloaded);
    preloaded->release();
    QVWorldMap::shared()->setup();
    ASSERT_EQ((std::vector<int>{91, 92}), QVWorldMap::shared()->getOccupiedForts());
    auto* metal = dynamic_cast<QVMapResStore*>(place(R"({"id": 21, "t": 61, "l": 1})"));
    auto* oil = dynamic_cast<QVMapResStore*>(place(R"({"id": 22, "t": 62, "l": 1})"));
    auto* uranium = dynamic_cast<QVMapResStore*>(place(R"({"id": 23, "t": 63, "l": 1})"));
    ASSERT_TRUE(metal && oil && uranium);
    // The limit is the 500 of the held fort of kind 1. No fort of kind 3 is held, so the uranium
    // store has a limit of 0.
    EXPECT_EQ(500, metal->getResourceMax());
    EXPECT_EQ(0, uranium->getResourceMax());
    // One counter for all three: every 40 counts one of them takes the step.
    for (int second = 0; second < 14; ++second) {
        // Three ticks a round bring the shared counter to 40 on the first tick of round 14, which
        // is the metal store's: 3600 an hour over 40 seconds is 40.
        metal->tick(1);
        oil->tick(1);
        uranium->tick(1);
    }
    EXPECT_EQ(40, metal->getStored() + oil->getStored());
    EXPECT_EQ(40, metal->getStored());
    // Counts 43 to 81 follow. Count 80 falls on the oil store, and 7200 an hour over 40 seconds is
    // 80; metal gets nothing more.
    for (int second = 0; second < 13; ++second) {
        metal->tick(1);
        oil->tick(1);
        uranium->tick(1);
    }
    EXPECT_EQ(40, metal->getStored());
    EXPECT_EQ(80, oil->getStored());
    // No held fort of uranium: it stops and is not drawn.
    EXPECT_FALSE(uranium->isProducing());
    EXPECT_EQ(0, uranium->getStored());
    EXPECT_TRUE(uranium->isHidden());
    // A limit of 0 has to give 0 here, not a division by zero. For metal, 40 of 500 is 8 in a
    // hundred.
    EXPECT_EQ(0, uranium->percentFullPixels());
    EXPECT_EQ(8, metal->percentFullPixels());
}

TEST_F(QVResourceFactoryTest, ACollectionShowsTheGainAndTheMenuAndATapHidesTheMenu) {
    QVMetalFactory* factory = hourlyFactory();
    ASSERT_TRUE(factory);
    QVGameWorld* world = QVGameWorld::shared();
    world->setCapacity(0, 1000);
    world->setResurce(0, 0);
    factory->setStored(40);
    ASSERT_EQ(40, factory->collect());
    ASSERT_NE(nullptr, factory->getBankText());
    EXPECT_TRUE(factory->getBankText()->isVisible());
    EXPECT_EQ(factory, QVUIManager::shared()->getMenuBuilding());

    // The tap collects as well: a second 40 takes the stock from 40 to 80, and the menu that the
    // first collection opened goes away.
    factory->setStored(40);
    const unsigned hidden = QVMenuInfoUI::shared()->getHideCount();
    factory->onClick();
    EXPECT_EQ(80, world->getResource(0));
    EXPECT_LT(hidden, QVMenuInfoUI::shared()->getHideCount());
    EXPECT_EQ(nullptr, QVMenuInfoUI::shared()->getBuilding()) << "the menu forgets the building";
}

} // namespace
