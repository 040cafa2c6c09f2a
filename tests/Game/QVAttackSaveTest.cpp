// What leaving home for another base does to the stocks, and what an attack's saves tell
// the server: the loot within the attacker's free room, the groups lost, the damage done
// to the defender's buildings and the short save of a battle on a computer base.
#include <gtest/gtest.h>

#include "support/fixtures/QVAttackSaveFixture.h"

namespace {

// The loot goes into the attacker's free room; what does not fit is lost.
TEST_F(QVAttackSaveTest, AttackLootStaysWithinTheFreeRoom) {
    struct Case {
        const char* label;
        int stock;
        int capacity;
        int battleR1;
        int ownR1;
        int battleR2;
        const char* loot;   // the snapshot's "attackloot" as JSON, "" when none
    };
    const Case cases[] = {
        {"all of it fits", 0, 1000, 300, 0, 0, R"({"r1":300})"},
        {"the battle's and the player's", 0, 1000, 200, 100, 0, R"({"r1":300})"},
        {"cut to the room", 900, 1000, 300, 0, 0, R"({"r1":100})"},
        {"no room, no loot", 1000, 1000, 300, 0, 40, R"({"r2":40})"},
        {"a loss is no loot", 0, 1000, -20, 0, 0, ""},
    };
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    target(R"({"id": 10, "u": 9, "bt": 1})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVGameWorld* world = QVGameWorld::shared();
        for (int type = 0; type < 2; ++type) world->setCapacity(type, c.capacity);
        world->setResurce(0, c.stock);
        world->setResurce(1, 0);
        attack()->getResourceDelta()->reset();
        QVLoginUser::shared()->getResourceDelta()->reset();
        attack()->getResourceDelta()->update(0, c.battleR1);
        attack()->getResourceDelta()->update(1, c.battleR2);
        QVLoginUser::shared()->getResourceDelta()->update(0, c.ownR1);
        QVModeAttack::shared()->exportData();
        QVData* loot = QVModeAttack::shared()->getLatestSnapshot()->getItem("attackloot");
        EXPECT_EQ(c.loot, loot ? loot->toString() : std::string());
    }
    QVLoginUser::shared()->getResourceDelta()->reset();
}

} // namespace
