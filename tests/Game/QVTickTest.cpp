#include "Game/QVTick.h"

#include <vector>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Effect/QVGiblets.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVSounds.h"
#include "Game/QVAttack.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVHttpClient.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Game/QVRetryUtil.h"
#include "Game/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Model/QVPlatform.h"
#include "Model/QVStats.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVMaskBlackLayer.h"
#include "View/UI/QVWorldMap.h"
#include "support/TempFolder.h"

namespace Quarvel {
namespace {

class QVTickTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        QVTick::shared()->clear();
        QVGlobals::shared()->paused = false;
        RTSTriggersBiz::shared()->clear();
        for (auto clear : {+[] { RTSUnitManager::shared()->clear(); }, +[] { RTSAttack::shared()->clear(); },
                           +[] { QVAttack::shared()->clear(); }, +[] { QVEntityManager::shared()->clear(); },
                           +[] { QVReplayManager::shared()->clear(); }, +[] { QVStats::shared()->clear(); },
                           +[] { QVRetryUtil::shared()->clear(); }, +[] { RTSUIPrompt::shared()->clear(); },
                           +[] { RTSTriggerActionDelayCallTrigger::shared()->clear(); },
                           +[] { RTSHerosUtility::shared()->clear(); }, +[] { QVGiblets::shared()->clear(); },
                           +[] { RTSEffects::shared()->clear(); }, +[] { RTSPathing::shared()->clear(); },
                           +[] { QVSounds::shared()->clear(); }}) {
            clear();
        }
        QVModeManager::purge();
        QVUIManager::purge();
        QVAcademy::purge();
        QVPlatform::purge();
    }
    void TearDown() override {
        // The cases pause the registry and scripts; later tests expect a running world.
        QVGlobals::shared()->paused = false;
        RTSTriggersBiz::shared()->clear();
        PlatformTest::TearDown();
    }

    static void run(float dt, int frames) {
        for (int i = 0; i < frames; ++i) QVTick::shared()->advanceTime(dt);
    }
};

// Who runs how often: every frame, once a second, paused or not.
TEST_F(QVTickTest, OrderOfWorkByPauseState) {
    struct Case {
        const char* label;
        bool paused;          // the registry's paused flag
        bool triggerPaused;   // a script has paused the game
        unsigned worldSteps;  // entity manager, attack session, army, seconds counter
        unsigned battleFrames;
    };
    const Case cases[] = {
        {"running", false, false, 3, 12},
        {"registry paused", true, false, 0, 0},
        {"script paused", false, true, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        QVGlobals::shared()->paused = c.paused;
        RTSTriggersBiz::shared()->setGameIsPaused(c.triggerPaused);
        run(0.25f, 12);   // three seconds
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.worldSteps, QVEntityManager::shared()->getTickCount());
        EXPECT_EQ(c.worldSteps, QVAttack::shared()->getTickCount());
        EXPECT_EQ(c.worldSteps, RTSAttack::shared()->getTickCount());
        EXPECT_EQ(static_cast<int>(c.worldSteps), QVTick::shared()->getSecondCount());
        EXPECT_EQ(static_cast<int>(c.worldSteps), QVModeManager::shared()->getSecondsCounter());
        // Paused or not, once a second.
        EXPECT_EQ(3u, QVStats::shared()->getTickCount());
        EXPECT_EQ(3, QVUIManager::shared()->getTickCount());
        // Every frame, paused or not.
        EXPECT_EQ(12u, QVRetryUtil::shared()->getAdvanceCount());
        EXPECT_EQ(12u, RTSUIPrompt::shared()->getTickCount());
        EXPECT_EQ(12u, RTSTriggerActionDelayCallTrigger::shared()->getTickCount());
        EXPECT_EQ(12u, QVReplayManager::shared()->getFrameStartCount());
        EXPECT_EQ(12u, QVReplayManager::shared()->getFrameEndCount());
        // The battle frame.
        EXPECT_EQ(c.battleFrames, RTSUnitManager::shared()->getTickCount());
        EXPECT_EQ(c.battleFrames, RTSHerosUtility::shared()->getTickCount());
        EXPECT_EQ(c.battleFrames, QVGiblets::shared()->getUpdateCount());
        EXPECT_EQ(c.battleFrames, RTSEffects::shared()->getTickCount());
        EXPECT_EQ(c.battleFrames, QVEntityManager::shared()->getTickFastCount());
        EXPECT_EQ(c.battleFrames, RTSPathing::shared()->getTickCount());
        EXPECT_EQ(c.battleFrames, QVSounds::shared()->getTickCount());
    }
}

// The academy, the payment channel and the world map run only while the own base is shown.
TEST_F(QVTickTest, BuildModeOnlyWork) {
    struct Case {
        const char* label;
        int mode;
        unsigned onceASecond;   // academy and payment channel
        unsigned everyFrame;    // the world map's fast tick
    };
    const Case cases[] = {
        {"build", 1, 3, 12},
        {"view", 2, 0, 0},
        {"attack", 3, 0, 0},
        {"replay", 4, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.label);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        const unsigned mapTicks = QVGlobals::shared()->worldMap->getTickFastCount();
        run(0.25f, 12);
        EXPECT_EQ(c.onceASecond, QVAcademy::shared()->getTickCount());
        EXPECT_EQ(c.onceASecond, QVPlatform::shared()->getTickCount());
        EXPECT_EQ(mapTicks + c.everyFrame, QVGlobals::shared()->worldMap->getTickFastCount());
    }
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
    QVAttack::shared()->setStartOnNextTick(true);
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

TEST_F(QVTickTest, FogAndHttpClientOnceASecondWhenTheyExist) {
    QVGameLayer* layer = QVGlobals::shared()->gameLayer;
    ASSERT_NE(nullptr, layer);
    const unsigned httpBefore = QVHttpClient::getTickCount();
    run(0.5f, 2);
    EXPECT_EQ(httpBefore, QVHttpClient::getTickCount());   // no client yet
    QVHttpClient::shared();
    QVMaskBlackLayer* fog = QVMaskBlackLayer::create();
    layer->setMaskBlackLayer(fog);
    QVGlobals::shared()->paused = true;
    run(0.5f, 4);
    EXPECT_EQ(httpBefore + 2, QVHttpClient::getTickCount());
    EXPECT_EQ(2u, fog->getUpdateCount());
    layer->setMaskBlackLayer(nullptr);
}

} // namespace
} // namespace Quarvel
