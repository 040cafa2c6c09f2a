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
#include "Game/QVReplayManager.h"
#include "support/BattleWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

// Battles whose orders the game's recorder records.
class RTSUnitManagerTest : public testsupport::BattleWorldTest {};

// The battle of the task: a base and an army from records, orders, frames on the virtual
// clock, and every unit's state and export record read back.
TEST_F(RTSUnitManagerTest, ASmallBattleRunsFromRecordsToExport) {
    buildBattle();
    ASSERT_EQ(7u, manager()->getUnits().size());   // the hero leads group 1, so it is a unit too
    ASSERT_EQ(1u, manager()->getHeroes().size());

    QVReplayManager::shared()->setRecording(true);
    manager()->setSelect(true, 1);
    EXPECT_TRUE(manager()->getUnit(10)->isSelected());
    EXPECT_FALSE(manager()->getUnit(12)->isSelected());
    EXPECT_FALSE(manager()->getUnit(13)->isSelected()) << "heroes are not commanded with the group";
    EXPECT_EQ(3, QVReplayManager::shared()->getPendingAction());

    manager()->order(Vec2(100.7f, -40.2f));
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
        const IRTSUnit* unit = manager()->getUnit(s.id);
        ASSERT_NE(nullptr, unit) << s.label;
        EXPECT_EQ(s.life, unit->getModel()->getLife()) << s.label;
        EXPECT_EQ(s.alive, unit->getModel()->isAlive()) << s.label;
        EXPECT_EQ(s.container, unit->getModel()->getContainer()) << s.label;
    }

    std::map<int, ENTITY_DATA> army;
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

TEST_F(RTSUnitManagerTest, AttackOrdersGoToLongerRangesFirst) {
    buildBattle();
    spawn(attacker(), R"({"id": 14, "t": "310", "c": 2})");
    manager()->setSelect(true, 0);
    QVReplayManager::shared()->setRecording(true);
    manager()->order(manager()->getUnit(3));
    // The aircraft (450) is ordered before the tank (300), the soldier (150) last.
    EXPECT_EQ("302", RTSAudio::shared()->getLastNotifiedType());
    EXPECT_EQ(3, RTSAudio::shared()->getLastNotifiedEvent());
    EXPECT_EQ(manager()->getUnit(3), manager()->getUnit(14)->getWeapon()->getModel()->getTarget());
}

} // namespace
