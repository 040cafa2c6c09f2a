// What leaving home for another base does to the stocks, and what an attack's saves tell
// the server: the loot within the attacker's free room, the groups lost, the damage done
// to the defender's buildings and the short save of a battle on a computer base.
#include <gtest/gtest.h>

#include "support/fixtures/QVAttackSaveFixture.h"

namespace {

// The viewed base is already on screen: the attack starts on it without a load.
TEST_F(QVAttackSaveTest, FromAViewTheAttackLoadsNothing) {
    viewFromHome(1000);
    const int loads = requestCount("base", "load");
    QVBuilding* store = building(2);
    ASSERT_NE(nullptr, store);
    attackFromView();
    EXPECT_EQ(loads, requestCount("base", "load"));
    EXPECT_EQ(store, building(2)) << "the same buildings";
    EXPECT_TRUE(attack()->isStarted());
    EXPECT_EQ(1000, QVGameWorld::shared()->getResource(0));
    RTSUnitManager::shared()->clear();
}

// "attacker_lost": the groups that deployed all their units, each with its type (the
// hero's when it has one), its unit type, its count less one and its losses.
TEST_F(QVAttackSaveTest, AttackerLostListsTheGroupsThatDeployedEverything) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    target(R"({"id": 10, "u": 9, "bt": 1})");
    // A base centre stands: the battle is not over by destruction.
    QVData* base = QVJson::decode(R"([{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}])");
    QVEntityManager::shared()->setup(base, nullptr, nullptr);
    base->release();
    QVData* army = QVJson::decode(R"({"monsters": [
        {"id": 501, "t": 302, "c": 1}, {"id": 502, "t": 302, "c": 1}, {"id": 503, "t": 302, "c": 1},
        {"id": 511, "t": 303, "c": 2}, {"id": 512, "t": 303, "c": 2},
        {"id": 521, "t": 302, "c": 3}, {"id": 522, "t": 302, "c": 3}],
        "heroes": [{"id": 513, "t": 6009, "c": 2, "q": 2, "l": 3, "sexp": 0}]})");
    RTSAttack::shared()->setup(army);
    army->release();
    RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getAttackPlayer());
    RTSAttack::shared()->spawn(1, RTSAttack::getDeployPoint(0));
    RTSAttack::shared()->spawn(2, RTSAttack::getDeployPoint(1));
    ASSERT_EQ(0, RTSAttack::shared()->getDeployCount(1));
    ASSERT_EQ(0, RTSAttack::shared()->getDeployCount(2));
    ASSERT_EQ(2, RTSAttack::shared()->getDeployCount(3)) << "group 3 waits in its transport";
    // Two of group 1 are lost.
    int lost = 0;
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        if (lost < 2 && unit->getModel() && unit->getModel()->getContainer() == 1) {
            attack()->logUnitDeath(unit);
            ++lost;
        }
    }
    ASSERT_EQ(2, lost);

    struct Case {
        const char* label;
        bool ended;
        const char* expected;   // "" when the delta has no "attacker_lost"
    };
    const Case cases[] = {
        {"the battle goes on", false, ""},
        {"the battle ended", true, "302,302,2,2,6009,303,2,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        attack()->setEnded(c.ended);
        QVData* delta = new QVData(QVData::DATA_TYPE_OBJECT);
        QVModeAttack::shared()->diff(delta);
        EXPECT_EQ(c.expected, std::string(delta->hasProperty("attacker_lost") ? delta->getString("attacker_lost") : ""));
        EXPECT_EQ(c.ended, delta->getInteger("over") == 1);
        delta->release();
    }
    RTSUnitManager::shared()->clear();
    RTSAttack::shared()->clear();
}

// The defender's buildings keep the damage the battle did to them: "h" the life left,
// -1 for a destroyed one; the battle's record keeps its result.
TEST_F(QVAttackSaveTest, TheDefendersBaseKeepsTheDamage) {
    viewFromHome(1000);
    attackFromView();
    QVBuilding* centre = building(1);
    QVBuilding* store = building(2);
    ASSERT_NE(nullptr, centre);
    ASSERT_NE(nullptr, store);
    ASSERT_GT(store->getMaxLife(), 120);
    store->getModel()->setLife(120);
    centre->getModel()->setLife(0);
    centre->getModel()->setAlive(false);
    QVModeAttack::shared()->end();
    seconds(3);
    ASSERT_TRUE(attack()->isOver());

    QVData* nine = QVJson::decode(server_.storedBase(9).c_str());
    ASSERT_NE(nullptr, nine);
    QVData* base = nine->getItem("base");
    QVData* buildings = base->getItem("buildingdata");
    ASSERT_NE(nullptr, buildings);
    int centreLife = 0;
    int storeLife = 0;
    for (int i = 0; i < buildings->count(); ++i) {
        QVData* record = buildings->getItem(i);
        if (record->getInteger("id") == 1) centreLife = record->getInteger("h");
        if (record->getInteger("id") == 2) storeLife = record->getInteger("h");
    }
    EXPECT_EQ(-1, centreLife);
    EXPECT_EQ(120, storeLife);
    QVData* attacks = base->getItem("attacks");
    ASSERT_NE(nullptr, attacks);
    QVData* last = attacks->getItem(attacks->count() - 1);
    EXPECT_STREQ("1", last->getString("over"));
    EXPECT_STREQ("1", last->getString("win"));
    EXPECT_STREQ("7", last->getString("attackeruserid"));
    nine->release();
    RTSUnitManager::shared()->clear();
}

// A battle on a computer base tells the server the result only: its loot, win and over
// and the battle's trailing fields, never the buildings, the groups lost or a recording.
TEST_F(QVAttackSaveTest, AComputerBaseSavesOnlyTheResult) {
    viewFromHome(1000, 2);
    attackFromView();
    building(2)->getModel()->setLife(120);
    building(1)->getModel()->setLife(0);
    building(1)->getModel()->setAlive(false);
    attack()->getResourceDelta()->update(0, 250);
    QVModeAttack::shared()->end();
    seconds(3);
    QVData* save = lastSave();
    ASSERT_NE(nullptr, save);
    EXPECT_STREQ("attack", save->getString("type"));
    for (const char* key : {"over", "win"}) EXPECT_STREQ("1", save->getString(key)) << key;
    QVData* loot = QVJson::decode(save->getString("attackloot"));
    ASSERT_NE(nullptr, loot);
    EXPECT_EQ(250, loot->getInteger("r1"));
    loot->release();
    EXPECT_STREQ("2", save->getString("bt"));
    for (const char* key : {"star", "damage", "attackerbaseid", "attackeruserid", "attacksaveseq"}) {
        EXPECT_TRUE(save->hasProperty(key)) << key;
    }
    for (const char* key : {"buildingdata", "attacker_lost", "replay", "resources", "honor", "level"}) {
        EXPECT_FALSE(save->hasProperty(key)) << key;
    }
    save->release();
    RTSUnitManager::shared()->clear();
}

} // namespace
