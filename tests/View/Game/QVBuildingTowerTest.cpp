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

using namespace Quarvel;

namespace {

class QVBuildingTowerTest : public testsupport::BaseWorldTest {
protected:
    void TearDown() override {
        RTSUnitManager::shared()->clear();
        BaseWorldTest::TearDown();
    }
    static QVEntityManager* manager() { return QVEntityManager::shared(); }
    // Whether the building's picture is drawn (a battle sprite hides its body).
    static bool shown(QVBuilding* building) {
        auto* sprite = dynamic_cast<RTSSprite*>(building->getDisplayNode());
        return sprite && sprite->getBody() && sprite->getBody()->isVisible();
    }
    // An attacking rifleman standing at a layer point.
    static RTSUnit* attackerAt(const platform::Vec2& point) {
        QVData* data = record("{\"t\": 302, \"l\": 1, \"x\": " + std::to_string(point.x) + ", \"y\": " +
                              std::to_string(point.y) + "}");
        RTSUnit* unit = RTSUnitFactory::shared()->create(RTSGame::shared()->getAttackPlayer(), data, true, 0, 0);
        data->release();
        return unit;
    }
};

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
