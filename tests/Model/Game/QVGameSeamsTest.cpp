/*
 * Checks that the two shared worlds which the lower layers question, IRTSBattleWorld and
 * IQVGameWorld, answer from the live base and the current mode. The test asks first with no
 * building placed, then places two and compares pointers, level and counts, and at the end
 * switches the mode manager from mode 1 to mode 4 to see the mode questions flip.
 */
#include "Game/QVGameSeams.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/IRTSBattleRecorder.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/Unit/IRTSBuilding.h"
#include "Foundation/IQVBattleClock.h"
#include "Foundation/IQVGameWorld.h"
#include "Foundation/QVCommUtil.h"
#include "Game/QVAttack.h"
#include "Game/QVReplayManager.h"
#include "support/BaseWorld.h"

using namespace Quarvel;

namespace {

class QVGameSeamsTest : public testsupport::BaseWorldTest {};

// The battle and the configuration see the base of the moment: its buildings in the
// order of their ids, each the very building, its centre's level and its counts.
TEST_F(QVGameSeamsTest, TheLayersBelowSeeTheBaseOfTheMoment) {
    IRTSBattleWorld* world = IRTSBattleWorld::shared();
    EXPECT_EQ(static_cast<IQVGameWorld*>(world), IQVGameWorld::shared());
    EXPECT_TRUE(world->getBuildings().empty());
    EXPECT_EQ(-1, IQVGameWorld::shared()->getBaseCenterLevel());

    // The tower with id 9 goes in before the centre with id 4, so a list in placing order would
    // fail below. Its type is given as text and must still count as 52.
    QVBuilding* tower = place(R"({"id": 9, "t": "52", "l": 3})", 20, 20);
    QVBuilding* centre = place(R"({"id": 4, "t": 14, "l": 2})", 10, 10);
    ASSERT_TRUE(tower && centre);
    const std::vector<IRTSBuilding*> buildings = world->getBuildings();
    ASSERT_EQ(2u, buildings.size());
    EXPECT_EQ(centre, buildings[0]);
    EXPECT_EQ(tower, buildings[1]);
    EXPECT_EQ(tower, world->getBuilding(9));
    EXPECT_EQ(nullptr, world->getBuilding(5));
    EXPECT_EQ(2, IQVGameWorld::shared()->getBaseCenterLevel());
    EXPECT_EQ(1, IQVGameWorld::shared()->getBuildingCount(52, 3));
    EXPECT_EQ(0, IQVGameWorld::shared()->getBuildingCount(52, 4));

    EXPECT_EQ(1, world->getCurrentModeName());
    EXPECT_TRUE(world->isBuildMode());
    EXPECT_FALSE(world->isAttack());
    QVModeManager::shared()->setCurrentModeName(4);
    EXPECT_TRUE(world->isAttack());
    EXPECT_FALSE(world->isBuildMode());
}

} // namespace
