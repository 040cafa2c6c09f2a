#include <gtest/gtest.h>

#include "Engine/Move/IRTSMoveModel.h"
#include "Game/QVModeManager.h"
#include "support/fixtures/RTSAttackFixture.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

// Once the battle starts, a squad stands on its entry points as the battle's own move put
// it there, whether it walked in from the visited base, was spawned on them in attack
// mode, or was spawned for a replay: it starts from there, retreats there, and its movers
// carry the battle's flag. (A replay once retreated to the raw deploy grid, and its movers
// held the player's flag from the first frame.)
TEST_F(RTSAttackTest, SettledSquadsStartAndRetreatAlikeWhereverTheyWereSpawned) {
    struct Start {
        const char* label;
        int mode;
        int walkFrames;
    };
    const Start starts[] = {{"walked in from the view", 2, 60}, {"spawned in attack mode", 3, 0},
                            {"spawned for a replay", 4, 0}};
    struct Unit {
        Vec2 position, start, retreatTo;
        bool automatic;
    };
    std::vector<std::vector<Unit>> seen;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.label);
        resetBattle();
        QVModeManager::shared()->setCurrentModeName(s.mode);
        setupArmy({{1, 3}}, {});
        army()->renewAttackerIds();
        army()->spawnAll();
        for (int f = 0; f < s.walkFrames; ++f) manager()->tick(0.025f);
        army()->settleAtEntry();
        QVModeManager::shared()->setCurrentModeName(3);
        RTSGame::shared()->setCurrentPlayer(attacker());
        std::vector<Unit> units;
        for (IRTSUnit* unit : manager()->getUnits()) {
            if (unit->getOwnerPlayer() != attacker() || !unit->getMover()) continue;
            units.push_back({unit->getModel()->getPosition(), unit->getModel()->getStartingPoint(), Vec2(),
                             unit->getMover()->isAutomatic()});
        }
        manager()->retreat();
        size_t k = 0;
        for (IRTSUnit* unit : manager()->getUnits()) {
            if (unit->getOwnerPlayer() != attacker() || !unit->getMover() || k >= units.size()) continue;
            units[k++].retreatTo = Vec2(unit->getMover()->getModel()->getEndX(), unit->getMover()->getModel()->getEndZ());
        }
        ASSERT_EQ(3u, units.size());
        for (const Unit& u : units) {
            EXPECT_EQ(u.position, u.start) << "the battle starts where the unit stands";
            EXPECT_EQ(u.start, u.retreatTo) << "and a retreat goes back there";
            EXPECT_TRUE(u.automatic) << "the battle's own move";
        }
        seen.push_back(units);
    }
    for (size_t i = 1; i < seen.size(); ++i) {
        for (size_t k = 0; k < seen[0].size(); ++k) {
            EXPECT_EQ(seen[0][k].position, seen[i][k].position) << starts[i].label << ", unit " << k;
            EXPECT_EQ(seen[0][k].retreatTo, seen[i][k].retreatTo) << starts[i].label << ", unit " << k;
        }
    }
}

} // namespace
