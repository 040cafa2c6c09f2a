#include "Foundation/QVCommUtil.h"

#include <gtest/gtest.h>

#include "Game/QVReplayManager.h"
#include "Platform/Core/Clock.h"

using namespace Quarvel;

namespace {

// The game's clock while the game's recorder records or plays back a battle.
class QVCommUtilClockTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::reset(); }
};

TEST_F(QVCommUtilClockTest, BattleClockFollowsRecordingAndReplay) {
    QVReplayManager* replay = QVReplayManager::shared();
    const int64_t wall = platform::Clock::nowMilliseconds();
    EXPECT_EQ(QVCommUtil::millSecondNow(), wall);

    replay->setRecording(true);
    replay->setRecordClock(5000);
    EXPECT_EQ(QVCommUtil::millSecondNow(), 5000);
    platform::Clock::advance(1.0);   // the battle clock stands still within a frame
    EXPECT_EQ(QVCommUtil::millSecondNow(), 5000);
    replay->setRecordClock(5025);
    EXPECT_EQ(QVCommUtil::millSecondNow(), 5025);

    // Playback wins over recording.
    replay->setReplaying(true);
    replay->setReplayClock(9000);
    EXPECT_EQ(QVCommUtil::millSecondNow(), 9000);

    replay->setReplaying(false);
    replay->setRecording(false);
    EXPECT_EQ(QVCommUtil::millSecondNow(), wall + 1000);
}

} // namespace
