/*
 * Tests how a barracks turns its queue into units, from paying and queueing to delivery, refund
 * and formation. Most tests place a barracks from a JSON record, in which rCP is the countdown,
 * rIP the type in production and mq the queue as pairs of type and count. They then tick or call
 * the factory and read back its state, the resources and the units it holds. World, academy,
 * configs and managers are shared objects, so values set through them reach beyond the one
 * barracks under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RTSAudio.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/ENTITY_DATA.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVResourceValidation.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Platform/Scene/Node.h"
#include "support/BaseWorld.h"

using namespace Quarvel;

namespace {

class QVWeaponFactoryTest : public testsupport::BaseWorldTest {
protected:
    void SetUp() override {
        BaseWorldTest::SetUp();
        // A production type is the item id followed by two digits for the level: 302 at level 1 is
        // queued as 30201.
        QVAcademy::shared()->setLevel(302, 1, false);
        QVAcademy::shared()->setLevel(303, 1, false);
        QVGameWorld* world = QVGameWorld::shared();
        world->setCapacity(0, 10000);
        // The price and refund checks count from this 1000; one unit 302 costs 50 of it.
        world->setResurce(0, 1000);
    }
    // A barracks from a base record with these members besides id, type and level.
    static QVBarracksFactory* barracks(const std::string& members = "") {
        // The comma is added only when there are further members, so the plain record stays valid
        // JSON.
        const std::string json = R"({"id": 30, "t": 56, "l": 1)" + (members.empty() ? "" : ", " + members) + "}";
        // The cast gives null if the placed building is no barracks, which is why tests assert the
        // pointer before using it.
        return dynamic_cast<QVBarracksFactory*>(place(json, 20, 20));
    }
    static std::vector<IRTSUnit*> keptUnits(QVBuilding* building) {
        std::vector<IRTSUnit*> units;
        // Units are found through the id of the building that contains them, not through a list in
        // the factory.
        RTSUnitManager::shared()->getUnitsByContainer(building->getId(), false, units);
        return units;
    }
};

TEST_F(QVWeaponFactoryTest, AddingAUnitTurnsTheWholeQueueIntoItsType) {
    // Three units of 301 wait. Adding one 302 changes them to 30201 and joins it to the same
    // entry, so the queue holds one entry with a count of 4.
    QVBarracksFactory* factory = barracks(R"("mq": [[30101, 3]])");
    ASSERT_TRUE(factory);
    ASSERT_TRUE(factory->addQueue(QVConfigs::shared()->getItem(302)));
    ASSERT_EQ(1u, factory->getQueue().size());
    EXPECT_EQ(30201, factory->getQueue()[0].type);
    EXPECT_EQ(4, factory->getQueue()[0].count);
    // Only the added unit is paid for, 1000 - 50 = 950; the change of type costs nothing for the
    // other three.
    EXPECT_EQ(950, QVGameWorld::shared()->getResource(0));
    EXPECT_EQ(20, factory->getTotal());
}

TEST_F(QVWeaponFactoryTest, AUnitThatCannotBePaidIsNotQueued) {
    QVBarracksFactory* factory = barracks();
    ASSERT_TRUE(factory);
    // One short of the price of 50.
    QVGameWorld::shared()->setResurce(0, 49);
    EXPECT_FALSE(factory->addQueue(QVConfigs::shared()->getItem(302)));
    EXPECT_TRUE(factory->getQueue().empty());
    // A refused unit takes nothing, not even part of its price.
    EXPECT_EQ(49, QVGameWorld::shared()->getResource(0));
}

TEST_F(QVWeaponFactoryTest, AFinishedUnitIsDeliveredAndTheNextTypeStarts) {
    QVBarracksFactory* factory = barracks(R"("rCP": 1, "rIP": 30201, "mq": [[30301, 1]])");
    ASSERT_TRUE(factory);
    // One second is left for the running 302, and the waiting 303 needs its full 30.
    EXPECT_EQ(1 + 30, factory->getRemainingTotal());
    // This one tick ends the countdown, delivers the 302 and moves the 303 from the queue into
    // production with a fresh countdown of 30.
    factory->tick(1);
    std::vector<IRTSUnit*> units = keptUnits(factory);
    ASSERT_EQ(1u, units.size());
    // The delivered unit carries the item id as text, without the level digits of 30201.
    EXPECT_EQ("302", units[0]->getModel()->getType());
    EXPECT_EQ("snd_soldier_ready", RTSAudio::shared()->getLastPlayed());
    EXPECT_EQ(30301, factory->getUnitInProduction());
    EXPECT_EQ(30, factory->getProductionCountdown());
    EXPECT_TRUE(factory->getQueue().empty());
    // The save carries the production.
    ENTITY_DATA record;
    factory->exportData(record);
    // The started 303 is no longer in the queue, so the save has to hold it in rIP and rCP or it
    // would be lost on loading.
    EXPECT_EQ(30, record.rCP);
    EXPECT_EQ(30301, record.rIP);
    EXPECT_TRUE(record.mq.empty());
}

TEST_F(QVWeaponFactoryTest, StopRefundsTheUnitInProductionAndTheQueueInFull) {
    // One unit in production and three in the queue make four at 50 each, a refund of 200. The
    // running unit counts in full although its training has begun.
    QVBarracksFactory* factory = barracks(R"("rCP": 5, "rIP": 30201, "mq": [[30201, 3]])");
    ASSERT_TRUE(factory);
    // The refund ignores the capacity.
    QVGameWorld::shared()->setCapacity(0, 1000);
    factory->stop();
    EXPECT_EQ(1200, QVGameWorld::shared()->getResource(0));
    // The whole refund is booked as a single validation entry, not one per unit.
    ASSERT_EQ(1, QVResourceValidation::shared()->getCount());
    const RESOURCE_VALIDATION_ENTITY& entry = QVResourceValidation::shared()->getEntities()[0];
    EXPECT_EQ(3, entry.kind);
    EXPECT_EQ(200, entry.r1);
    EXPECT_EQ(0, factory->getUnitInProduction());
    EXPECT_EQ(0, factory->getTotal());
    EXPECT_TRUE(factory->getQueue().empty());
}

TEST_F(QVWeaponFactoryTest, ASavedUnitTypeLoadsWithItsResearchLevel) {
    QVAcademy::shared()->setLevel(302, 2, false);
    const struct {
        const char* members;
        // A bare 302 takes the academy's level 2 and becomes 30202. 30105 already carries its
        // level and is kept as saved.
        int inProduction;
    } cases[] = {{R"("rCP": 3, "rIP": 302)", 30202}, {R"("rCP": 3, "rIP": 30105)", 30105}};
    for (const auto& c : cases) {
        QVBarracksFactory* factory = barracks(c.members);
        ASSERT_TRUE(factory);
        EXPECT_EQ(c.inProduction, factory->getUnitInProduction()) << c.members;
        // The next case places a barracks with the same id 30, so this one has to go first.
        QVEntityManager::shared()->clear();
    }
}

TEST_F(QVWeaponFactoryTest, TrainingRefusesAnUpgrade) {
    QVBarracksFactory* factory = barracks(R"("rCP": 3, "rIP": 30201)");
    ASSERT_TRUE(factory);
    QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
    factory->upgradeCheck(result);
    EXPECT_TRUE(result->getBoolean("error"));
    EXPECT_EQ(QVLanguage::shared()->getGame("base_upper_not_allow_when_training"), result->getString("errorMsg"));
    result->release();
    // Without a countdown the training no longer blocks the upgrade. Other conditions may still
    // refuse it, so only the message is compared, not the error flag.
    factory->setProductionCountdown(0);
    result = new QVData(QVData::DATA_TYPE_OBJECT);
    factory->upgradeCheck(result);
    EXPECT_NE(QVLanguage::shared()->getGame("base_upper_not_allow_when_training"), result->getString("errorMsg"));
    result->release();
}

TEST_F(QVWeaponFactoryTest, InstantProductionDeliversEverythingAndTheArmyLinesUp) {
    QVBarracksFactory* factory = barracks(R"("rCP": 9, "rIP": 30201, "mq": [[30201, 2]])");
    ASSERT_TRUE(factory);
    QVConfigs::shared()->getItem(56)->population = {20};
    factory->instantProduce();
    std::vector<IRTSUnit*> units = keptUnits(factory);
    // One in production and two in the queue, delivered at once although nine seconds were left.
    ASSERT_EQ(3u, units.size());
    EXPECT_EQ(0, factory->getRemainingQueueTime());
    // They stand in front of the barracks, each in its own place.
    for (IRTSUnit* unit : units) {
        const platform::Vec2 at = unit->getModel()->getPosition();
        EXPECT_FALSE(at.x == 0 && at.y == 0);
    }
    const platform::Vec2 a = units[0]->getModel()->getPosition();
    const platform::Vec2 b = units[1]->getModel()->getPosition();
    EXPECT_FALSE(a.x == b.x && a.y == b.y);
}

TEST_F(QVWeaponFactoryTest, TheArmyLoadedWithTheBaseStandsInFormationInFrontOfItsBarracks) {
    QVConfigs::shared()->getItem(56)->population = {20};
    QVData* base = record(R"([{"id": 30, "t": 56, "l": 1, "x": 20, "y": 20}])");
    // c names the containing building, here barracks 30. Both units are recorded at (0, 0), so
    // other positions after the setup show that the formation was applied.
    QVData* army = record(R"([{"id": 70, "t": "302", "c": 30, "x": 0, "y": 0},
                              {"id": 71, "t": "302", "c": 30, "x": 0, "y": 0}])");
    QVEntityManager::shared()->setup(base, army, nullptr);
    army->release();
    base->release();
    auto* factory = dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(30));
    ASSERT_TRUE(factory);
    std::vector<IRTSUnit*> units = keptUnits(factory);
    ASSERT_EQ(2u, units.size());
    const platform::Vec2 a = units[0]->getModel()->getPosition();
    const platform::Vec2 b = units[1]->getModel()->getPosition();
    EXPECT_FALSE(a.x == 0 && a.y == 0) << "no longer where the record put them";
    EXPECT_FALSE(a.x == b.x && a.y == b.y);
    // Lining up again must give the same places, or units would shift with each call.
    factory->setUnitsPosition(false);
    EXPECT_EQ(a, units[0]->getModel()->getPosition()) << "already in formation";
    EXPECT_EQ(b, units[1]->getModel()->getPosition());
}

TEST_F(QVWeaponFactoryTest, ABarracksTooSmallForOneUnitLeavesItsUnitsInPlace) {
    QVBarracksFactory* factory = barracks(R"("rCP": 9, "rIP": 30201)");
    ASSERT_TRUE(factory);
    // The barracks has room for 30 and one unit takes 40, so not a single place can be handed out.
    QVConfigs::shared()->getItem(56)->population = {30};
    QVConfigs::shared()->getItem(302)->storage = 40;
    factory->instantProduce();
    std::vector<IRTSUnit*> units = keptUnits(factory);
    ASSERT_EQ(1u, units.size());
    // A position chosen by hand; finding it unchanged shows that the call left the unit alone.
    units[0]->getModel()->setPosition(platform::Vec2(7, 9));
    factory->setUnitsPosition(false);
    EXPECT_EQ(7, units[0]->getModel()->getPosition().x);
    EXPECT_EQ(9, units[0]->getModel()->getPosition().y);
}

TEST_F(QVWeaponFactoryTest, TheBaseTickTrainsAndDeliversTheQueue) {
    QVBarracksFactory* factory = barracks(R"("rCP": 2, "rIP": 30201, "mq": [[30201, 1]])");
    ASSERT_TRUE(factory);
    // The ticks go through the entity manager here, which has to pass them on to the barracks. Two
    // seconds use up rCP.
    for (int second = 0; second < 2; ++second) QVEntityManager::shared()->tick(1);
    EXPECT_EQ(1u, keptUnits(factory).size());
    // The second unit has moved up into production, so the badge stays after the first delivery.
    EXPECT_TRUE(factory->isTrainingBadgeShown());
    // A 302 takes 20 seconds, so this is just enough for the second unit.
    for (int second = 0; second < 20; ++second) QVEntityManager::shared()->tick(1);
    EXPECT_EQ(2u, keptUnits(factory).size());
    EXPECT_EQ(0, factory->getUnitInProduction());
    EXPECT_FALSE(factory->isTrainingBadgeShown());
}

TEST_F(QVWeaponFactoryTest, TheTrainingBadgeCountsDownWhatRemains) {
    QVGameWorld::shared()->setSettled(true);
    QVBarracksFactory* factory = barracks(R"("rCP": 10, "rIP": 30201, "mq": [[30201, 1]])");   // 10 + 20 s
    ASSERT_TRUE(factory);
    // Brings the badge in line with the production without letting time pass; the same call
    // follows stop below.
    factory->update(0, nullptr);
    platform::Node* badge = factory->getTrainingIcon();
    ASSERT_NE(nullptr, badge);
    // The tag is the item id, not the production type 30201.
    EXPECT_EQ(302, badge->getTag());
    ASSERT_NE(nullptr, badge->getChildByTag(5));
    int ticked = 0;
    for (int after : {10, 23}) {
        // ticked runs on over both cases. After 10 ticks the first unit is done and 20 seconds
        // remain; 13 more leave 7, so the total falls evenly across the change of units.
        for (; ticked < after; ++ticked) factory->tick(1);
        EXPECT_EQ(30 - after, factory->getRemainingTotal()) << after;
    }
    EXPECT_TRUE(factory->getTrainingIcon() && factory->getTrainingIcon()->isVisible());
    factory->stop();
    factory->update(0, nullptr);
    EXPECT_EQ(nullptr, factory->getTrainingIcon()) << "nothing in training, no badge";
}

} // namespace
