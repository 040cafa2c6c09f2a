/*
 * Checks that a tower's range marker appears on a tap, goes with the direction arrows, stays
 * hidden in mode 3 and is dropped on dettach.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVBuildingTowerFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVBuildingTowerTest, ATappedTowerShowsItsRangeInTheBaseViews) {
    auto* tower = dynamic_cast<QVBuildingTower*>(place(R"({"t": 52, "l": 1})", 10, 10));
    ASSERT_NE(nullptr, tower);
    tower->onClick();
    ASSERT_NE(nullptr, tower->getRangeMarker());
    EXPECT_TRUE(tower->getRangeMarker()->isVisible());
    const platform::Vec3 at = tower->getRangeMarker()->getPosition3D();
    EXPECT_FLOAT_EQ(tower->getX(), at.x);
    // 0.70710677 is half the square root of 2, so the marker lies half the diagonal of a sizeX
    // square beyond the tower's y.
    EXPECT_FLOAT_EQ(tower->getY() + 0.70710677f * tower->getItem()->sizeX, at.z);
    tower->hideDirectionArrows();
    EXPECT_FALSE(tower->getRangeMarker()->isVisible());
    QVModeManager::shared()->setCurrentModeName(3);
    tower->showRange(true);
    EXPECT_FALSE(tower->getRangeMarker()->isVisible()) << "not in a battle";
    tower->dettach();
    EXPECT_EQ(nullptr, tower->getRangeMarker());
}

} // namespace
