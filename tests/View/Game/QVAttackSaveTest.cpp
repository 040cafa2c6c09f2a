// What leaving home for another base does to the stocks, and what an attack's saves tell
// the server: the loot within the attacker's free room, the groups lost, the damage done
// to the defender's buildings and the short save of a battle on a computer base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVResourceDelta.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeAttack.h"
#include "Game/QVModeManager.h"
#include "Game/QVBuilding.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "support/ModeWorld.h"

namespace {

using namespace Quarvel;
using testsupport::ModeWorldTest;

// Player 9's base 10: a base centre and a metal store, 5000 metal in stock.
const char* kOtherBase = R"({"userid": 9, "base": {"baseid": 10, "name": "Nine", "level": 5,
    "resources": {"r1": 5000, "r2": 700},
    "buildingdata": [{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}, {"id": 2, "t": 3, "l": 1, "x": 18, "y": 12}]}})";

class QVAttackSaveTest : public ModeWorldTest {
protected:
    static QVAttack* attack() { return QVAttack::shared(); }
    static void target(const std::string& json) { attackTarget(json); }
    // An attacking unit of the group on the field: the player has units for a battle.
    static void armyInGroup(unsigned container) { ASSERT_NE(nullptr, attackerInGroup(container)); }
    // Player 7 goes from home, with the metal given, to player 9's base in view mode.
    void viewFromHome(int metal, int battleType = 1) {
        seedOwnBase(R"({"resources": {"r1": )" + std::to_string(metal) + R"(, "r2": 300}})");
        loadOwnBase();
        ASSERT_TRUE(server_.seedBase(kOtherBase));
        target(R"({"id": 10, "u": 9, "l": 5, "bt": )" + std::to_string(battleType) + "}");
        QVModeManager::shared()->switchTo(GAME_MODE_VIEW, 9, 10);
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_EQ(GAME_MODE_VIEW, QVModeManager::shared()->getCurrentModeName());
    }
    // From the view straight into the attack; the check rides in the first save.
    void attackFromView() {
        armyInGroup(1);
        seconds(10);
        ASSERT_TRUE(attack()->attackViewBase(false));
        ASSERT_EQ(GAME_MODE_ATTACK, QVModeManager::shared()->getCurrentModeName());
        ASSERT_TRUE(waitForAnswer());
        seconds(3);
    }
    static QVBuilding* building(unsigned id) {
        const auto& entities = QVEntityManager::shared()->getEntities();
        const auto it = entities.find(id);
        return it == entities.end() ? nullptr : it->second;
    }
    // The last base/save the server saw; owned, null when none.
    QVData* lastSave() {
        QVData* saves = baseSaves();
        QVData* last = saves->count() > 0 ? saves->getItem(saves->count() - 1)->clone() : nullptr;
        saves->release();
        return last;
    }
};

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
