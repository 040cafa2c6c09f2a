#include "Engine/Unit/RTSUnitManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Projectile/IRTSProjectile.h"
#include "Engine/Projectile/IRTSProjectileModel.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/State/IRTSState.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/ENTITY_DATA.h"
#include "Platform/Core/Clock.h"
#include "Platform/Scene/Director.h"
#include "support/BattleWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class RTSUnitManagerTest : public testsupport::BattleWorldTest {
protected:
    // A soldier of the attacker with the id, in group 1.
    RTSUnit* soldier(int id, const char* type = "302", int container = 1) {
        return spawn(attacker(), std::string(R"({"id": )") + std::to_string(id) + R"(, "t": ")" + type +
                                     R"(", "x": 0, "y": 0, "c": )" + std::to_string(container) + "}");
    }
    static std::vector<int> ids(const std::vector<int>& list) { return list; }
};

TEST_F(RTSUnitManagerTest, TheSameBattleHashesTheSameAndADifferenceNamesItsPiece) {
    // damage: life taken from the first soldier before the frames.
    auto run = [this](float damage) {
        buildBattle();
        manager()->setSelect(true, 0);
        manager()->order(Vec2(50, 50));
        if (damage > 0) manager()->getUnit(10)->adjustHealth(-damage, false);
        for (int frame = 0; frame < 10; ++frame) manager()->tick(0.025f);
        RTSBattleHash hash(true);
        manager()->hashState(hash);
        const auto result = std::make_pair(hash.value(), hash.getTrace());
        TearDown();
        SetUp();
        return result;
    };
    const auto first = run(0);
    const auto second = run(0);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(-1, RTSBattleHash::firstDifference(first.second, second.second));
    ASSERT_FALSE(first.second.empty());

    const auto damaged = run(1);
    EXPECT_NE(first.first, damaged.first);
    const int at = RTSBattleHash::firstDifference(first.second, damaged.second);
    ASSERT_GE(at, 0);
    EXPECT_EQ("unit 10/model", damaged.second[static_cast<size_t>(at)].piece) << "the unit and its part";
    EXPECT_EQ("life", damaged.second[static_cast<size_t>(at)].field);
}

TEST_F(RTSUnitManagerTest, TickSkipsStructuresAndHeroesAndDropsTheDeadAtTheEndOfTheFrame) {
    buildBattle();
    IRTSUnit* soldierUnit = manager()->getUnit(10);
    soldierUnit->adjustHealth(-100, false);
    EXPECT_EQ(soldierUnit, manager()->getUnit(10)) << "still listed until the frame's end";
    manager()->tick(0.025f);
    EXPECT_EQ(nullptr, manager()->getUnit(10));
    EXPECT_EQ(0, soldierUnit->getTickCount()) << "a dead unit is never ticked";
    manager()->tick(0.025f);
    EXPECT_EQ(0, soldierUnit->getTickCount());
    EXPECT_EQ(1u, manager()->getDeadUnits().size());
    // Brought back by a script and registered again, it is the list's again.
    soldierUnit->getModel()->setAlive(true);
    manager()->addUnit(soldierUnit);
    EXPECT_TRUE(manager()->getDeadUnits().empty());
    EXPECT_EQ(soldierUnit, manager()->getUnit(10));
    soldierUnit->getModel()->setAlive(false);
    manager()->tick(0.025f);
    // A dead structure stays in the list: buildings keep their battle half.
    manager()->getUnit(2)->adjustHealth(-5000, false);
    manager()->tick(0.025f);
    EXPECT_NE(nullptr, manager()->getUnit(2));
    manager()->clear();
    EXPECT_TRUE(manager()->getDeadUnits().empty());
    EXPECT_TRUE(manager()->getUnits().empty());
    EXPECT_TRUE(manager()->getHeroes().empty());
}

TEST_F(RTSUnitManagerTest, ResetTickPutsUnitsOnTheirMoversEndPoints) {
    buildBattle();
    manager()->setSelect(true, 2);
    manager()->order(Vec2(-70, 80));
    for (int frame = 0; frame < 5; ++frame) manager()->tick(0.025f);
    manager()->resetTick();
    EXPECT_EQ(0, manager()->getUnit(12)->getTickCount());
    EXPECT_EQ(Vec2(-70, 80), manager()->getUnit(12)->getModel()->getPosition()) << "the ordered tank";
    EXPECT_EQ(Vec2(600, 600), manager()->getUnit(10)->getModel()->getPosition()) << "a unit never ordered stays";
    EXPECT_EQ(Vec2(200, -100 + 3 * 0.70710677f), manager()->getUnit(2)->getModel()->getPosition())
        << "structures stay";
}

TEST_F(RTSUnitManagerTest, IdsFillGapsAboveZeroOnly) {
    const struct { std::vector<int> used; int next; int count; std::vector<int> nextIds; const char* label; } cases[] = {
        {{}, 1, 2, {1, 2}, "no units"},
        {{1, 2, 5}, 3, 3, {3, 4, 6}, "a gap filled, then above the largest"},
        {{1, 2, 5, 9}, 3, 1, {3}, "never more ids than asked"},
        {{-3, 2}, 3, 1, {1}, "drone ids and 0 are never handed out"},
        {{-3, -1}, 1, 2, {1, 2}, "only drones"},
        {{3}, 4, 2, {4, 5}, "nothing below the lowest id is filled"},
        {{1, INT_MAX}, 2, 2, {2, 3}, "a gap below the largest possible id"},
        {{INT_MAX}, 1, 2, {1, 2}, "no id above the largest possible one"},
    };
    for (const auto& c : cases) {
        manager()->clear();
        for (int id : c.used) {
            RTSUnit* unit = soldier(1);
            unit->getModel()->setId(static_cast<uint32_t>(id));
        }
        EXPECT_EQ(c.next, manager()->getNextId()) << c.label;
        EXPECT_EQ(c.nextIds, manager()->getNextIds(c.count)) << c.label;
        EXPECT_TRUE(manager()->getNextIds(0).empty()) << c.label;
    }
}

TEST_F(RTSUnitManagerTest, HeroesWithoutGroupAreHeroesButNotUnits) {
    RTSUnit* hero = spawn(attacker(), R"({"id": 20, "t": "6009", "c": 0})");
    ASSERT_NE(nullptr, dynamic_cast<RTSHero*>(hero));
    EXPECT_EQ(nullptr, manager()->getUnit(20));
    EXPECT_EQ(hero, manager()->getHero(20));
    static_cast<RTSHero*>(hero)->setContainer(4);
    EXPECT_EQ(hero, manager()->getUnit(20));
    EXPECT_EQ(hero, manager()->getHeroByContainer(4));
    EXPECT_EQ(21, manager()->getNextId());
    static_cast<RTSHero*>(hero)->setContainer(0);
    EXPECT_EQ(nullptr, manager()->getUnit(20));
}

TEST_F(RTSUnitManagerTest, OrdersAreIgnoredDuringTheRetreat) {
    buildBattle();
    manager()->setSelect(true, 0);
    manager()->retreat();
    manager()->retreat();
    IRTSMoveModel* move = manager()->getUnit(10)->getMover()->getModel();
    EXPECT_EQ(4.0f, move->getMaxSpeed()) << "the speed is doubled once";
    EXPECT_EQ(3, manager()->getUnit(10)->getState()->getState());
    EXPECT_EQ(600, move->getEndX()) << "back to the starting point";
    manager()->order(Vec2(1, 1));
    EXPECT_EQ(600, move->getEndX());
    EXPECT_TRUE(RTSAttack::shared()->isRetreating());
}

TEST_F(RTSUnitManagerTest, SelectionPlaysTheSelectSoundOnlyOnAChange) {
    buildBattle();
    manager()->setSelect(true, 2);
    EXPECT_EQ(1u, RTSAudio::shared()->getNotifyCount());
    EXPECT_EQ("303", RTSAudio::shared()->getLastNotifiedType());
    manager()->setSelect(true, 2);
    EXPECT_EQ(1u, RTSAudio::shared()->getNotifyCount());
    EXPECT_TRUE(manager()->hasUnitSelected(2));
    EXPECT_FALSE(manager()->hasUnitSelected(1));
    EXPECT_FALSE(manager()->isAllUnitSelected());
    manager()->setSelect(true, 0);
    EXPECT_TRUE(manager()->isAllUnitSelected());
    EXPECT_EQ(3, manager()->getUnitCount(true, ""));
    EXPECT_EQ(2, manager()->getUnitCount(true, "302"));
    EXPECT_EQ(0, manager()->getUnitCount(true, "14")) << "structures are not counted";
    EXPECT_EQ(1, manager()->getUnitCountById("14"));
}

TEST_F(RTSUnitManagerTest, ProjectilesInUseAreTickedWithTheUnits) {
    buildBattle();
    auto shot = [](bool inUse) {
        IRTSProjectile* projectile = new IRTSProjectile();
        IRTSProjectileModel* model = new IRTSProjectileModel();
        model->setInUse(inUse);
        model->setFrameBeforeHit(10);   // still flying during the test
        projectile->setModel(model);
        return projectile;
    };
    IRTSProjectile* flying = shot(true);
    IRTSProjectile* spent = shot(false);
    manager()->addUnit(flying);
    manager()->addUnit(spent);
    ASSERT_EQ(2u, manager()->getProjectiles().size());
    EXPECT_EQ(nullptr, manager()->getUnit(0)) << "projectiles are not units of the list";
    manager()->tick(0.025f);
    manager()->tick(0.025f);
    EXPECT_EQ(2, flying->getTickCount());
    EXPECT_EQ(0, spent->getTickCount()) << "a free projectile waits for reuse";
    EXPECT_EQ(2, manager()->getUnit(10)->getTickCount());
    EXPECT_EQ(2u, manager()->getProjectiles().size()) << "projectiles stay in the pool";
}

TEST_F(RTSUnitManagerTest, GroupsStanceAndDrones) {
    buildBattle();
    std::vector<IRTSUnit*> group;
    manager()->getUnitsByContainer(1, true, group);
    EXPECT_EQ(3u, group.size()) << "two soldiers and their hero";
    manager()->getUnitsByContainer(1, false, group);
    EXPECT_EQ(2u, group.size());
    EXPECT_EQ(manager()->getUnit(10), manager()->getUnitByContainer(1));
    EXPECT_EQ(nullptr, manager()->getUnitByContainer(0));
    EXPECT_TRUE(manager()->hasUnitsBattle() == RTSAttack::shared()->hasDeployUnit()) << "attack mode asks the army";
    IRTSBattleWorld::shared()->setCurrentModeName(2);
    EXPECT_TRUE(manager()->hasUnitsBattle());

    manager()->setSelect(true, 1);
    EXPECT_TRUE(manager()->canOrder());
    manager()->changeStance(2, false);
    EXPECT_EQ(2u, manager()->getUnit(10)->getModel()->getStance());
    EXPECT_EQ(0u, manager()->getUnit(12)->getModel()->getStance()) << "not selected";
    manager()->order(Vec2(0, 0));
    EXPECT_FALSE(manager()->isAllUnitStop());
    manager()->changeStance(2, true);   // every unit holds where it is
    EXPECT_EQ(2u, manager()->getUnit(12)->getModel()->getStance());
    EXPECT_TRUE(manager()->isAllUnitStop());
    EXPECT_TRUE(manager()->isRetreatFinished());

    IRTSUnit* leaving[] = {manager()->getUnit(10), manager()->getUnit(11)};
    manager()->removeUnitsByContainer(1);
    EXPECT_EQ(nullptr, manager()->getUnit(10));
    for (IRTSUnit* unit : leaving) delete unit;   // taken out, the caller owns them
    EXPECT_NE(nullptr, manager()->getUnit(13)) << "heroes stay";
    EXPECT_NE(nullptr, manager()->getUnit(12));

    RTSUnit* drone = spawn(defender(), R"({"id": -2, "t": "400"})");
    IRTSBattleWorld::shared()->setCurrentModeName(1);
    manager()->startDrones();
    EXPECT_EQ(7, drone->getState()->getState()) << "drones collect";
}

} // namespace
