/*
 * Checks the shared game object: the two forces it holds with a player each, what clearing resets,
 * how players are put into forces, and the bounds of the building grid. Force 0 defends and force
 * 1 attacks, and the defending player is the current one until another is set. The game outlives a
 * single test, so changed state has to be cleared before the next.
 */
#include "Engine/Game/RTSGame.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Game/IRTSForce.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/Game/RTSPlayer.h"
#include "Engine/Upgrade/RTSUpgradeLevels.h"
#include "Platform/Core/Array.h"

using namespace Quarvel;
using platform::Rect;

namespace {

class RTSGameTest : public ::testing::Test {
protected:
    // The game is cleared before the pool is drained, so anything it hands to the pool on clearing
    // is freed in the same teardown.
    void TearDown() override {
        RTSGame::shared()->clear();
        platform::AutoreleasePool::shared().drain();
    }
};

TEST_F(RTSGameTest, TwoForcesOfOnePlayerEach) {
    RTSGame* game = RTSGame::shared();
    RTSMap* map = game->getCurrentMap();
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(40, map->getBuildingCellSize().width);
    EXPECT_EQ(40, map->getBuildingCellSize().height);
    EXPECT_EQ(1, map->getPlayerCount(0));
    EXPECT_EQ(1, map->getPlayerCount(1));
    EXPECT_EQ(0, map->getPlayerCount(2));
    // Each force has one player, at index 0; an index past the end or below zero gives null.
    EXPECT_EQ(nullptr, map->getPlayer(1, 1));
    EXPECT_EQ(nullptr, map->getPlayer(1, -1));
    EXPECT_EQ(game->getDefensePlayer(), map->getPlayer(0, 0));
    EXPECT_EQ(game->getAttackPlayer(), map->getPlayer(1, 0));
    EXPECT_NE(game->getDefensePlayer(), game->getAttackPlayer());
    EXPECT_EQ(game->getDefenseForce(), game->getDefensePlayer()->getOwnerForce());
    EXPECT_EQ(game->getAttackForce(), game->getAttackPlayer()->getOwnerForce());
    EXPECT_EQ(game->getDefensePlayer(), game->getCurrentPlayer());
    EXPECT_NE(nullptr, game->getAttackPlayer()->getUpgradeLevels());
}

TEST_F(RTSGameTest, ClearKeepsThePlayersButEmptiesTheirLevels) {
    RTSGame* game = RTSGame::shared();
    IRTSPlayer* attacker = game->getAttackPlayer();
    attacker->getUpgradeLevels()->setLevel("u1", 4);
    // The level and the current player are both moved off their defaults first, otherwise the
    // checks after clear would pass even if it did nothing.
    game->setCurrentPlayer(attacker);
    game->clear();
    EXPECT_EQ(attacker, game->getAttackPlayer());
    EXPECT_EQ(game->getDefensePlayer(), game->getCurrentPlayer());
    EXPECT_EQ(1, game->getAttackPlayer()->getUpgradeLevels()->getLevel("u1")) << "unrecorded levels read as 1";
}

TEST_F(RTSGameTest, PlayersJoinOnlyExistingForces) {
    RTSMap* map = RTSMap::create();
    EXPECT_EQ(0, map->getPlayerCount(0));
    RTSPlayer* player = RTSPlayer::create();
    map->setPlayerToForce(0, player);   // no such force
    EXPECT_EQ(nullptr, player->getOwnerForce());
    // A null player is ignored: the count stays at 1.
    RTSGame::shared()->getCurrentMap()->setPlayerToForce(0, nullptr);
    EXPECT_EQ(1, RTSGame::shared()->getCurrentMap()->getPlayerCount(0));

    RTSGame* game = RTSGame::shared();
    RTSMap* current = game->getCurrentMap();
    game->loadMap(current);   // loading the same map keeps it
    EXPECT_EQ(current, game->getCurrentMap());
    EXPECT_EQ(1, game->getCurrentMap()->getPlayerCount(1));
}

TEST_F(RTSGameTest, BuildingRectanglesInsideTheMap) {
    RTSMap* map = RTSGame::shared()->getCurrentMap();
    // A rectangle is inside when it starts at 0 or later and start plus size is at most 40: 37 + 3
    // = 40 passes, 38 + 3 = 41 does not, 39.5 + 0.5 = 40 does.
    const struct { Rect rect; bool inside; const char* label; } cases[] = {
        {{0, 0, 40, 40}, true, "the whole map"},
        {{37, 10, 3, 3}, true, "touching the far edge"},
        {{38, 10, 3, 3}, false, "past the far edge"},
        {{-0.5f, 0, 2, 2}, false, "before the near edge"},
        {{10, 39.5f, 1, 0.5f}, true, "a fraction up to the edge"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.inside, map->inBuildingRange(c.rect)) << c.label;
    std::vector<IRTSBuilding*> grid;
    map->saveGridInfo(grid);
    // 40 x 40 cells, one entry each even with no building placed.
    EXPECT_EQ(1600u, grid.size());
}

} // namespace
