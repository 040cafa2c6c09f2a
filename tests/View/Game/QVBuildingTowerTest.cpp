#include <gtest/gtest.h>

#include <string>

#include "Engine/Display/IRTSDisplay.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/State/RTSStates.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSPowerBiz.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVData.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVBuildingTower.h"
#include "Platform/Scene/Node.h"
#include "support/BaseWorld.h"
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
