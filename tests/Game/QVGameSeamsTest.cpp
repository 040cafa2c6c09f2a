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

// The battle clock is the recorder's of the moment: a restart that makes the replay
// manager anew takes the clock back to the wall clock.
TEST_F(QVGameSeamsTest, TheBattleClockIsTheRecordersOfTheMoment) {
    QVReplayManager* replay = QVReplayManager::shared();
    replay->setRecording(true);
    replay->setRecordClock(12345);
    EXPECT_TRUE(IRTSBattleRecorder::shared()->isRecording());
    EXPECT_EQ(12345, QVCommUtil::millSecondNow());
    replay->setReplayClock(777);
    replay->setReplaying(true);
    EXPECT_TRUE(IQVBattleClock::shared()->isReplaying());
    EXPECT_EQ(777, QVCommUtil::millSecondNow());

    QVReplayManager::purge();
    EXPECT_FALSE(IQVBattleClock::shared()->isReplaying());
    EXPECT_FALSE(IQVBattleClock::shared()->isRecording());
    EXPECT_GT(QVCommUtil::millSecondNow(), 1000000000000LL);   // the wall clock, after 2001
}

// The attack the battle reads is the session of the moment.
TEST_F(QVGameSeamsTest, TheBattleSeesTheAttackSession) {
    IRTSBattleWorld* world = IRTSBattleWorld::shared();
    QVAttack::shared()->setEnded(true);
    EXPECT_TRUE(world->isAttackEnded());
    world->setAttackEnded(false);
    EXPECT_FALSE(QVAttack::shared()->isEnded());
    EXPECT_EQ(QVAttack::shared()->getResourceDelta(), world->getAttackResourceDelta());
    EXPECT_EQ(QVGameWorld::shared()->getResourceDelta(), world->getResourceDelta());
    QVGameWorld::shared()->setServerTimeOffset(3600);
    EXPECT_EQ(3600, IQVGameWorld::shared()->getServerTimeOffset());
}

} // namespace
