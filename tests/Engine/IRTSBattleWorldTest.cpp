#include "Engine/IRTSBattleWorld.h"

#include <gtest/gtest.h>

#include "Engine/Army/RTSAttack.h"
#include "Engine/IRTSBattleRecorder.h"
#include "Engine/State/RTSStateMachine.h"
#include "Engine/State/RTSStates.h"
#include "Engine/Unit/RTSPowerBiz.h"
#include "Foundation/IQVBattleClock.h"
#include "Foundation/IQVGameWorld.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/RESOURCE_DATA_2.h"
#include "support/TempFolder.h"

namespace Quarvel {
namespace {

// Without the game nothing installs a world or a recorder: the battle sees no mode, no
// base and no attack, records nothing, and its clock is the wall clock (the tests' reset
// installs the game's again afterwards).
class IRTSBattleWorldTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        testsupport::PlatformTest::SetUp();
        IRTSBattleWorld::install(nullptr);
        IQVGameWorld::install(nullptr);
        IRTSBattleRecorder::install(nullptr);
        IQVBattleClock::install(nullptr);
    }
};

TEST_F(IRTSBattleWorldTest, WithoutTheGameTheBattleSeesAnEmptyWorld) {
    IRTSBattleWorld* world = IRTSBattleWorld::shared();
    ASSERT_NE(nullptr, world);
    EXPECT_EQ(0, world->getCurrentModeName());
    EXPECT_TRUE(world->getBuildings().empty());
    EXPECT_EQ(nullptr, world->getAttackTarget());
    EXPECT_EQ(-1, IQVGameWorld::shared()->getBaseCenterLevel());

    // The army finds no base to loot and no battle to end.
    RTSAttack* army = RTSAttack::shared();
    EXPECT_TRUE(army->getIsResAllDie());
    RESOURCE_DATA_2 loot = army->getLootResources(true, 0);
    for (int type = 0; type < 3; ++type) EXPECT_EQ(0, *loot.stock(type));
    army->tick();
    EXPECT_FALSE(world->isAttackEnded());
    EXPECT_FLOAT_EQ(0, RTSPowerBiz::shared()->getPowerRate());
    // Outside the own base an idle unit takes the idle state of its stance.
    EXPECT_EQ(RTSStateIdle::shared(), RTSStateMachine::shared()->getState(0, 0));
    // Nothing is counted as built.
    EXPECT_EQ(0, QVConfigs::shared()->getCanBuildingCount(0));
}

TEST_F(IRTSBattleWorldTest, WithoutARecorderTheBattleClockIsTheWallClock) {
    EXPECT_FALSE(IRTSBattleRecorder::shared()->isReplaying());
    EXPECT_FALSE(IQVBattleClock::shared()->isRecording());
    IRTSBattleRecorder::shared()->recordRetreat();   // goes nowhere
    const int64_t wall = static_cast<int64_t>(QVCommUtil::microSecondNow() / 1000);
    const int64_t now = QVCommUtil::millSecondNow();
    EXPECT_GE(now, wall);
    EXPECT_LT(now - wall, 60000);
}

} // namespace
} // namespace Quarvel
