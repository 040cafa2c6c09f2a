/*
 * Checks the manager that owns the battle's lists of units, heroes, dead units and projectiles.
 * Selection comes first and decides who receives an order; the order sets movers, weapons and
 * states; a frame tick then moves the listed units on and finally takes the dead out of the list.
 * Several tests share one prepared battle and tell its units apart by id, while others spawn their
 * own. The manager is also read as a whole, through export records, a state hash and the id
 * generator, so a change to one list can show up in quite different tests.
 */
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

// The battle of the task: a base and an army from records, orders, frames on the virtual
// clock, and every unit's state and export record read back.
TEST_F(RTSUnitManagerTest, ASmallBattleRunsFromRecordsToExport) {
    buildBattle();
    // Ids 1 to 3 are structures, 10 and 11 are soldiers of group 1, 12 is the tank of group 2 and
    // 13 is the hero of group 1. Other tests on this battle rely on the same numbers.
    ASSERT_EQ(7u, manager()->getUnits().size());   // the hero leads group 1, so it is a unit too
    ASSERT_EQ(1u, manager()->getHeroes().size());

    // Recording has to be on before the selection and the orders, as their pending actions are
    // read back from the replay manager below.
    QVReplayManager::shared()->setRecording(true);
    manager()->setSelect(true, 1);
    EXPECT_TRUE(manager()->getUnit(10)->isSelected());
    EXPECT_FALSE(manager()->getUnit(12)->isSelected());
    EXPECT_FALSE(manager()->getUnit(13)->isSelected()) << "heroes are not commanded with the group";
    EXPECT_EQ(3, QVReplayManager::shared()->getPendingAction());

    manager()->order(Vec2(100.7f, -40.2f));
    // The pending action tells the kind of command: 3 for the selection above, 6 for an order to a
    // point, 7 for an attack further down. Coordinates are cut toward zero, so 100.7 becomes 100
    // and -40.2 becomes -40, where rounding down would give -41.
    EXPECT_EQ(6, QVReplayManager::shared()->getPendingAction());
    EXPECT_EQ(100, QVReplayManager::shared()->getPendingX());
    EXPECT_EQ(-40, QVReplayManager::shared()->getPendingY());
    // The first soldier takes the point, the second the next free spot beside it.
    const IRTSMoveModel* first = manager()->getUnit(10)->getMover()->getModel();
    EXPECT_EQ(100, first->getEndX());
    EXPECT_EQ(-40, first->getEndZ());
    const IRTSMoveModel* second = manager()->getUnit(11)->getMover()->getModel();
    EXPECT_LT(15, Vec2(second->getEndX(), second->getEndZ()).distance(Vec2(100, -40)));
    for (uint32_t id : {10u, 11u}) {
        EXPECT_EQ(1, manager()->getUnit(id)->getState()->getState()) << "move state";
    }
    EXPECT_EQ(640, manager()->getUnit(12)->getMover()->getModel()->getEndX()) << "group 2 was not ordered";

    for (int frame = 0; frame < 80; ++frame) {
        // The clock is moved by the same 0.025 s as the tick, so clock-based timers and frame
        // counts stay in step: 80 frames make 2 seconds.
        platform::Clock::advance(0.025);
        manager()->tick(0.025f);
    }
    EXPECT_EQ(80u, manager()->getTickCount());
    EXPECT_EQ(80, manager()->getUnit(10)->getTickCount());
    EXPECT_EQ(0, manager()->getUnit(1)->getTickCount()) << "structures are not ticked by the manager";
    EXPECT_EQ(0, manager()->getUnit(13)->getTickCount()) << "heroes are not ticked by the manager";

    // The tank attacks the barracks: the order reaches the replay hooks with its target.
    manager()->setSelect(true, 2);
    IRTSUnit* barracks = manager()->getUnit(2);
    manager()->order(barracks);
    EXPECT_EQ(7, QVReplayManager::shared()->getPendingAction());
    EXPECT_EQ(barracks, QVReplayManager::shared()->getPendingTarget());
    EXPECT_EQ(barracks, manager()->getUnit(12)->getWeapon()->getModel()->getTarget());
    EXPECT_EQ(5, manager()->getUnit(12)->getState()->getState()) << "attack state";

    // A soldier falls: it leaves the list at the end of the frame, yet stays owned.
    IRTSUnit* fallen = manager()->getUnit(11);
    // Death only marks the model. The unit leaves the list in the next tick, and the pointer stays
    // usable because the manager keeps the unit among its dead.
    fallen->adjustHealth(-1000, true);
    EXPECT_FALSE(fallen->getModel()->isAlive());
    manager()->tick(0.025f);
    EXPECT_EQ(nullptr, manager()->getUnit(11));
    ASSERT_EQ(1u, manager()->getDeadUnits().size());
    EXPECT_EQ(fallen, manager()->getDeadUnits()[0]);

    const struct { uint32_t id; float life; bool alive; unsigned container; const char* label; } states[] = {
        // Structures above level 1 take their life from the upgrade tables, which these
        // types do not have: the least life, 1.
        {1, 1, true, 0, "base centre at level 3"}, {2, 1, true, 0, "barracks at level 2"},
        {3, 1200, true, 0, "tower at level 1"},
        {10, 100, true, 1, "soldier"},     {12, 400, true, 2, "tank"},     {13, 800, true, 1, "hero"},
    };
    for (const auto& s : states) {
        // Id 11 has no row, since it fell above and would no longer be found.
        const IRTSUnit* unit = manager()->getUnit(s.id);
        ASSERT_NE(nullptr, unit) << s.label;
        EXPECT_EQ(s.life, unit->getModel()->getLife()) << s.label;
        EXPECT_EQ(s.alive, unit->getModel()->isAlive()) << s.label;
        EXPECT_EQ(s.container, unit->getModel()->getContainer()) << s.label;
    }

    std::map<int, ENTITY_DATA> army;
    // Of the seven units at the start, the three structures and the fallen soldier are left out,
    // which leaves 10, 12 and 13.
    manager()->exportUnits(army, nullptr);
    ASSERT_EQ(3u, army.size()) << "the living soldier, the tank and the hero";
    EXPECT_EQ(302, army.at(10).t);
    EXPECT_TRUE(army.at(10).attacker);
    EXPECT_EQ(303, army.at(12).t);
    EXPECT_EQ(2, army.at(12).c);
    EXPECT_FALSE(army.at(13).attacker) << "hero records carry no attacker flag";
    EXPECT_EQ(3, army.at(13).q);
    EXPECT_EQ(120, army.at(13).exp);
    EXPECT_EQ(4, army.at(13).quality);
    EXPECT_EQ(int{ENTITY_DATA::UNSET}, army.at(10).x) << "positions keep the record's default";
}

TEST_F(RTSUnitManagerTest, TheSameBattleHashesTheSameAndADifferenceNamesItsPiece) {
    // damage: life taken from the first soldier before the frames.
    auto run = [this](float damage) {
        // Each run plays a whole battle from its own start, so two runs can differ through the
        // damage alone.
        buildBattle();
        manager()->setSelect(true, 0);
        manager()->order(Vec2(50, 50));
        if (damage > 0) manager()->getUnit(10)->adjustHealth(-damage, false);
        for (int frame = 0; frame < 10; ++frame) manager()->tick(0.025f);
        RTSBattleHash hash(true);
        manager()->hashState(hash);
        // The pair holds its own copies of hash and trace, made while the battle still exists; the
        // TearDown after it ends that battle.
        const auto result = std::make_pair(hash.value(), hash.getTrace());
        TearDown();
        // Leaves a new world behind for the next run, and after the last run for the TearDown the
        // test framework itself calls.
        SetUp();
        return result;
    };
    const auto first = run(0);
    const auto second = run(0);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(-1, RTSBattleHash::firstDifference(first.second, second.second));
    // Two empty traces would also show no difference, so the -1 above means something only if
    // there are entries.
    ASSERT_FALSE(first.second.empty());

    const auto damaged = run(1);
    EXPECT_NE(first.first, damaged.first);
    // One point of damage leaves unit 10 at 99 life instead of 100. The first trace entry that
    // differs must lead to exactly that value, which is how a mismatch between two battles is
    // tracked down.
    const int at = RTSBattleHash::firstDifference(first.second, damaged.second);
    // Has to stop the test on failure, because the index is used on the trace right below and -1
    // would become a huge size_t.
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
    // The soldier died before its first tick, so the count must be 0 even for the frame that
    // removes it.
    EXPECT_EQ(0, soldierUnit->getTickCount()) << "a dead unit is never ticked";
    manager()->tick(0.025f);
    EXPECT_EQ(0, soldierUnit->getTickCount());
    EXPECT_EQ(1u, manager()->getDeadUnits().size());
    // Brought back by a script and registered again, it is the list's again.
    soldierUnit->getModel()->setAlive(true);
    // Registering moves the unit from the dead back to the list. It is made alive first, as a tick
    // would drop it again otherwise.
    manager()->addUnit(soldierUnit);
    EXPECT_TRUE(manager()->getDeadUnits().empty());
    EXPECT_EQ(soldierUnit, manager()->getUnit(10));
    // Killed once more so that the dead list is filled when clear() runs; the check after it would
    // otherwise prove nothing about the dead.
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
    // Five frames of 0.025 s leave the tank still on its way, so the position checked below comes
    // from resetTick() and not from driving there.
    for (int frame = 0; frame < 5; ++frame) manager()->tick(0.025f);
    manager()->resetTick();
    EXPECT_EQ(0, manager()->getUnit(12)->getTickCount());
    EXPECT_EQ(Vec2(-70, 80), manager()->getUnit(12)->getModel()->getPosition()) << "the ordered tank";
    EXPECT_EQ(Vec2(600, 600), manager()->getUnit(10)->getModel()->getPosition()) << "a unit never ordered stays";
    // The second term, 3 * 0.70710677, is 3 divided by the square root of 2, about 2.12, so the
    // barracks stands at about -97.88 on that axis.
    EXPECT_EQ(Vec2(200, -100 + 3 * 0.70710677f), manager()->getUnit(2)->getModel()->getPosition())
        << "structures stay";
}

TEST_F(RTSUnitManagerTest, IdsFillGapsAboveZeroOnly) {
    // With 1, 2 and 5 in use, three ids come out as 3 and 4 from the gap, then 6, as 5 is taken.
    // The two calls may differ: for -3 and 2, getNextId() gives 3 while getNextIds(1) fills in 1.
    // With the largest int in use, adding one would overflow, so the ids start again from 1.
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
        // Ids left from the row before would count as used, so the list is emptied first.
        manager()->clear();
        for (int id : c.used) {
            RTSUnit* unit = soldier(1);
            // The id is stored unsigned, so -3 becomes 4294967293. The search has to read it back
            // as a signed number, or a drone would look like the largest id.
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
    // Changing the group also moves the hero in or out of the unit list: group 4 puts it in, 0
    // takes it out again below, while a hero in group 0 is still found by getHero().
    static_cast<RTSHero*>(hero)->setContainer(4);
    EXPECT_EQ(hero, manager()->getUnit(20));
    EXPECT_EQ(hero, manager()->getHeroByContainer(4));
    // The hero is the one unit listed, with id 20, and ids below the lowest are not filled, so the
    // next is 21.
    EXPECT_EQ(21, manager()->getNextId());
    static_cast<RTSHero*>(hero)->setContainer(0);
    EXPECT_EQ(nullptr, manager()->getUnit(20));
}

TEST_F(RTSUnitManagerTest, AttackOrdersGoToLongerRangesFirst) {
    buildBattle();
    // The aircraft joins last and has the highest id, so going through the units in list or id
    // order would not put it first.
    spawn(attacker(), R"({"id": 14, "t": "310", "c": 2})");
    // Group 0 stands for all groups in a selection, not for the units without a group.
    manager()->setSelect(true, 0);
    QVReplayManager::shared()->setRecording(true);
    manager()->order(manager()->getUnit(3));
    // The aircraft (450) is ordered before the tank (300), the soldier (150) last.
    EXPECT_EQ("302", RTSAudio::shared()->getLastNotifiedType());
    EXPECT_EQ(3, RTSAudio::shared()->getLastNotifiedEvent());
    EXPECT_EQ(manager()->getUnit(3), manager()->getUnit(14)->getWeapon()->getModel()->getTarget());
}

TEST_F(RTSUnitManagerTest, OrdersAreIgnoredDuringTheRetreat) {
    buildBattle();
    manager()->setSelect(true, 0);
    manager()->retreat();
    // The second call must change nothing: a speed of 2 doubled once gives 4, twice it would give
    // 8.
    manager()->retreat();
    IRTSMoveModel* move = manager()->getUnit(10)->getMover()->getModel();
    EXPECT_EQ(4.0f, move->getMaxSpeed()) << "the speed is doubled once";
    EXPECT_EQ(3, manager()->getUnit(10)->getState()->getState());
    EXPECT_EQ(600, move->getEndX()) << "back to the starting point";
    // The soldier is still selected, so it is the retreat alone that makes this order have no
    // effect and leaves the end point at 600.
    manager()->order(Vec2(1, 1));
    EXPECT_EQ(600, move->getEndX());
    EXPECT_TRUE(RTSAttack::shared()->isRetreating());
}

TEST_F(RTSUnitManagerTest, SelectionPlaysTheSelectSoundOnlyOnAChange) {
    buildBattle();
    manager()->setSelect(true, 2);
    EXPECT_EQ(1u, RTSAudio::shared()->getNotifyCount());
    EXPECT_EQ("303", RTSAudio::shared()->getLastNotifiedType());
    // Selecting the same group again is no change, so the count of notifications stays at 1.
    manager()->setSelect(true, 2);
    EXPECT_EQ(1u, RTSAudio::shared()->getNotifyCount());
    EXPECT_TRUE(manager()->hasUnitSelected(2));
    EXPECT_FALSE(manager()->hasUnitSelected(1));
    EXPECT_FALSE(manager()->isAllUnitSelected());
    manager()->setSelect(true, 0);
    EXPECT_TRUE(manager()->isAllUnitSelected());
    // The two soldiers and the tank are counted, but not the hero, although it is in the unit
    // list. An empty type counts units of any type.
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
        // The flag decides whether tick() reaches the projectile at all; both kinds stay in the
        // same pool.
        model->setInUse(inUse);
        model->setFrameBeforeHit(10);   // still flying during the test
        projectile->setModel(model);
        return projectile;
    };
    IRTSProjectile* flying = shot(true);
    IRTSProjectile* spent = shot(false);
    // addUnit() sorts by kind: a projectile goes into its own list and cannot be found by a unit
    // id.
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
    // The same vector is passed again and ends with 2 entries, not 5, so the call replaces what
    // the vector held.
    manager()->getUnitsByContainer(1, false, group);
    EXPECT_EQ(2u, group.size());
    EXPECT_EQ(manager()->getUnit(10), manager()->getUnitByContainer(1));
    // Group 0 is no group to look up here, even though it selects everyone in setSelect().
    EXPECT_EQ(nullptr, manager()->getUnitByContainer(0));
    EXPECT_TRUE(manager()->hasUnitsBattle() == RTSAttack::shared()->hasDeployUnit()) << "attack mode asks the army";
    QVModeManager::shared()->setCurrentModeName(2);
    EXPECT_TRUE(manager()->hasUnitsBattle());

    manager()->setSelect(true, 1);
    EXPECT_TRUE(manager()->canOrder());
    // The last argument chooses who changes: false reaches the selected units, true reaches all of
    // them, as the tank shows further down.
    manager()->changeStance(2, false);
    EXPECT_EQ(2u, manager()->getUnit(10)->getModel()->getStance());
    EXPECT_EQ(0u, manager()->getUnit(12)->getModel()->getStance()) << "not selected";
    manager()->order(Vec2(0, 0));
    EXPECT_FALSE(manager()->isAllUnitStop());
    manager()->changeStance(2, true);   // every unit holds where it is
    EXPECT_EQ(2u, manager()->getUnit(12)->getModel()->getStance());
    EXPECT_TRUE(manager()->isAllUnitStop());
    EXPECT_TRUE(manager()->isRetreatFinished());

    // The pointers are fetched before the removal, since getUnit() no longer finds the soldiers
    // after it and they could not be deleted.
    IRTSUnit* leaving[] = {manager()->getUnit(10), manager()->getUnit(11)};
    manager()->removeUnitsByContainer(1);
    EXPECT_EQ(nullptr, manager()->getUnit(10));
    for (IRTSUnit* unit : leaving) delete unit;   // taken out, the caller owns them
    EXPECT_NE(nullptr, manager()->getUnit(13)) << "heroes stay";
    EXPECT_NE(nullptr, manager()->getUnit(12));

    RTSUnit* drone = spawn(defender(), R"({"id": -2, "t": "400"})");
    QVModeManager::shared()->setCurrentModeName(1);
    manager()->startDrones();
    EXPECT_EQ(7, drone->getState()->getState()) << "drones collect";
}

} // namespace
