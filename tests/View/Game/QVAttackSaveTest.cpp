// What leaving home for another base does to the stocks, and what an attack's saves tell
// the server: the loot within the attacker's free room, the groups lost, the damage done
// to the defender's buildings and the short save of a battle on a computer base.
#include <gtest/gtest.h>

#include "View/Dlg/QVGetResourceDlg.h"
#include "support/fixtures/QVAttackSaveFixture.h"

namespace {

// Leaving home the attacker's stocks and capacities go to the block every other mode
// shows, and the visited base's fill the own one until home loads again: the attack's
// cost is checked against the attacker's metal.
TEST_F(QVAttackSaveTest, AVisitShowsTheAttackersStocksAndTheCostSeesThem) {
    struct Case {
        const char* label;
        int metal;
        bool accepted;
    };
    // A level 1 attack costs 50 metal.
    const Case cases[] = {{"enough metal", 1000, true}, {"short of metal", 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVGetResourceDlg::clearOpened();
        viewFromHome(c.metal);
        QVGameWorld* world = QVGameWorld::shared();
        EXPECT_EQ(c.metal, world->getResource(0));
        EXPECT_EQ(300, world->getResource(1));
        EXPECT_EQ(10000, world->getCapacity(0)) << "the attacker's capacity, a base without a base centre";
        EXPECT_EQ(5000, world->getOwnResources().r1) << "the visited base's stock";
        EXPECT_EQ(c.metal, world->getShownResources().r1);

        armyInGroup(1);
        seconds(10);
        EXPECT_EQ(c.accepted, attack()->attackViewBase(false));
        EXPECT_EQ(c.accepted ? 0u : 1u, QVGetResourceDlg::getOpened().size());
        EXPECT_EQ(c.metal, world->getResource(0)) << "the cost is never taken here";
        if (c.accepted) {
            ASSERT_TRUE(waitForAnswer());
            seconds(3);
            QVModeAttack::shared()->end();
            seconds(3);
            EXPECT_TRUE(attack()->isOver());
        }
        QVModeManager::shared()->switchTo(GAME_MODE_BUILD, 0, 0);
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_EQ(GAME_MODE_BUILD, QVModeManager::shared()->getCurrentModeName());
        EXPECT_EQ(c.metal, world->getResource(0)) << "home again with the own stocks";
        RTSUnitManager::shared()->clear();
    }
}

} // namespace
