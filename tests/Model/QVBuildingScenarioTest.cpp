/*
 * Plays three seconds of a battle in which an attacking unit stands on a mine within a tower's
 * reach, and checks that the tower has its target before the mine goes off.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVBuildingScenarioFixture.h"

using namespace Quarvel;

namespace {

using QVBuildingScenarioTest = QVBuildingScenarioFixture;

TEST_F(QVBuildingScenarioTest, DefencesMeetAScriptedAttack) {
    place(R"({"id": 1, "t": 14, "l": 3})", 2, 2);
    QVBuilding* tower = place(R"({"id": 2, "t": 54, "l": 1})", 10, 10);
    auto* mine = dynamic_cast<QVMineNormal*>(place(R"({"id": 3, "t": 50, "l": 1})", 14, 10));
    ASSERT_NE(nullptr, tower);
    ASSERT_NE(nullptr, mine);
    QVGameWorld::shared()->setPowerRatio(1);
    QVModeManager::shared()->setCurrentModeName(3);

    // A rifleman walks onto the mine, within the tower's reach.
    QVData* data = record("{\"t\": 302, \"l\": 1, \"x\": " + std::to_string(mine->getX()) + ", \"y\": " +
                          std::to_string(mine->getY()) + "}");
    RTSUnit* rifleman = RTSUnitFactory::shared()->create(RTSGame::shared()->getAttackPlayer(), data, true, 0, 0);
    data->release();
    ASSERT_NE(nullptr, rifleman);
    int frames = 0;
    // A second is one tick(1) and then 40 fast ticks of 0.025, and 40 × 0.025 = 1, so both clocks
    // cover the same time. Three rounds give the 120 frames. The slow tick comes first, so the
    // checks in round 0 see the state after one tick and 40 frames.
    for (int second = 0; second < 3; ++second) {
        manager()->tick(1);
        for (int frame = 0; frame < 40; ++frame, ++frames) manager()->tickFast(0.025f);
        if (second == 0) {
            EXPECT_EQ(rifleman, tower->getWeapon()->getModel()->getTarget()) << "the tower aims";
            EXPECT_FALSE(mine->isExploded()) << "the mine only glows";
        }
    }
    EXPECT_TRUE(mine->isExploded()) << "two ticks after it found the rifleman";
    EXPECT_EQ(120, frames);
}

} // namespace
