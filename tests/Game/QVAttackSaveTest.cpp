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
