#include "Game/QVTick.h"

#include "support/fixtures/QVTickFixture.h"

namespace Quarvel {
namespace {

// How often over three seconds: frames of a quarter second give three seconds.
TEST_F(QVTickTest, ThreeSecondsOfQuarterFrames) {
    run(0.25f, 12);
    EXPECT_EQ(3u, QVEntityManager::shared()->getTickCount());
    EXPECT_EQ(3u, QVStats::shared()->getTickCount());
    EXPECT_EQ(3, QVTick::shared()->getSecondCount());
    EXPECT_EQ(12u, RTSUnitManager::shared()->getTickCount());
    EXPECT_EQ(12u, QVReplayManager::shared()->getFrameEndCount());
}

TEST_F(QVTickTest, NoTimeNoWork) {
    for (float dt : {0.0f, -0.5f}) QVTick::shared()->advanceTime(dt);
    EXPECT_EQ(0u, QVReplayManager::shared()->getFrameStartCount());
    EXPECT_EQ(0u, QVReplayManager::shared()->getFrameEndCount());
    EXPECT_EQ(0u, QVRetryUtil::shared()->getAdvanceCount());
    EXPECT_EQ(0u, RTSUnitManager::shared()->getTickCount());
    EXPECT_EQ(0.0f, QVTick::shared()->getAccumulator());
}

// The remainder above a second counts towards the next one, so the world's second keeps
// pace with the clock whatever the frame lengths.
TEST_F(QVTickTest, SecondsOfUnevenFramesGiveAsManySteps) {
    struct Case {
        const char* label;
        std::vector<float> frames;
        std::vector<unsigned> stepsAfterFrame;   // the entity manager's ticks after each frame
    };
    const Case cases[] = {
        {"0.4 s frames", {0.4f, 0.4f, 0.4f, 0.4f, 0.4f}, {0, 0, 1, 1, 2}},
        {"0.6 s frames", {0.6f, 0.6f, 0.6f, 0.6f, 0.6f}, {0, 1, 1, 2, 3}},
        {"uneven", {0.3f, 0.9f, 0.05f, 0.75f, 0.5f, 0.5f}, {0, 1, 1, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.label);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            QVTick::shared()->advanceTime(c.frames[i]);
            EXPECT_EQ(c.stepsAfterFrame[i], QVEntityManager::shared()->getTickCount()) << "frame " << i;
        }
    }
}

TEST_F(QVTickTest, TwoMinutesOfJitteryFramesGiveAsManySteps) {
    const float pattern[] = {0.016f, 0.033f, 0.025f, 0.041f, 0.010f};   // 0.125 s, 120 s in all
    for (int i = 0; i < 4800; ++i) QVTick::shared()->advanceTime(pattern[i % 5]);
    EXPECT_NEAR(120, static_cast<int>(QVEntityManager::shared()->getTickCount()), 1);
}

// After a stall of the engine a long frame gives one step, not a burst in the frames after.
TEST_F(QVTickTest, LongFrameGivesOneStep) {
    QVTick::shared()->advanceTime(5.5f);
    EXPECT_EQ(1u, QVEntityManager::shared()->getTickCount());
    EXPECT_NEAR(0.5f, QVTick::shared()->getAccumulator(), 1e-5);
    run(0.025f, 10);
    EXPECT_EQ(1u, QVEntityManager::shared()->getTickCount());
}

TEST_F(QVTickTest, FastTickSkipsTheFrameInWhichTheBattleStarts) {
    run(0.25f, 3);
    EXPECT_EQ(3u, QVEntityManager::shared()->getTickFastCount());
    QVModeManager::shared()->setCurrentModeName(3);
    QVAttack::shared()->setCountdown(1);
    QVTick::shared()->advanceTime(0.25f);   // the once-a-second step starts the battle
    EXPECT_TRUE(QVAttack::shared()->isStarted());
    EXPECT_EQ(3u, QVEntityManager::shared()->getTickFastCount());
    EXPECT_EQ(4u, RTSUnitManager::shared()->getTickCount());   // the rest of the battle frame runs
    run(0.25f, 4);   // another second: the battle goes on, nothing starts
    EXPECT_EQ(7u, QVEntityManager::shared()->getTickFastCount());
}

TEST_F(QVTickTest, SettledAfterThreeRenderedSeconds) {
    QVGameWorld* world = QVGameWorld::shared();
    world->setSettled(false);
    run(0.5f, 4);   // not rendered yet: these seconds do not count
    world->setRendered(true);
    const int before = QVTick::shared()->getRenderedSecondCount();
    run(0.5f, 6);
    EXPECT_EQ(before + 3, QVTick::shared()->getRenderedSecondCount());
    EXPECT_EQ(before + 3 > 3, world->isSettled());
    run(0.5f, 2);
    EXPECT_TRUE(world->isSettled());
    // A restart clears the second counter but not the rendered seconds.
    QVTick::shared()->clear();
    EXPECT_EQ(0, QVTick::shared()->getSecondCount());
    EXPECT_EQ(before + 4, QVTick::shared()->getRenderedSecondCount());
}

} // namespace
} // namespace Quarvel
