#include "View/UI/QVLoadingScene.h"

#include <cmath>
#include <cstdlib>

#include "Foundation/QVData.h"
#include "Foundation/QVGlobalDefine.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVGameWorld.h"
#include "Game/QVInitAction.h"
#include "Game/QVInitManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVReplayManager.h"
#include "Game/QVTick.h"
#include "Model/QVStats.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/EventListenerKeyboard.h"
#include "Platform/Input/KeyboardDispatcher.h"
#include "Platform/Scene/Director.h"
#include "View/UI/QVGameScene.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"

namespace Quarvel {
namespace {

// A start-up step that waits until the test lets it finish.
class WaitingStep : public QVInitAction {
public:
    static WaitingStep* create() { return platform::createAutoreleased<WaitingStep>(); }
    WaitingStep() : QVInitAction("WaitingStep") {}
    bool init() override { return true; }
    void excute() override { ++excuted; }
    int excuted = 0;
};

class QVLoadingSceneTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::Director::shared().reset();
        platform::KeyboardDispatcher::shared().reset();
        QVLoadingScene::setRestart(false);
        QVInitManager::shared()->clear();
        QVStats::shared()->clear();
        QVGameWorld::shared()->setLoaded(false);
        QVLoginUser::shared()->clear();
        QVReplayManager::shared()->clear();
        QVGlobals::shared()->paused = false;   // the game scene's frame loop ticks the world
    }
    void TearDown() override {
        platform::Director::shared().reset();
        platform::KeyboardDispatcher::shared().reset();
        PlatformTest::TearDown();
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) platform::Director::shared().mainLoop(0.025f);
    }
    static platform::Scene* running() { return platform::Director::shared().getRunningScene(); }
};

TEST_F(QVLoadingSceneTest, EmptyQueueLeadsToTheGameScene) {
    QVLoginUser::shared()->setBorn(true);
    platform::Director::shared().runWithScene(QVLoadingScene::create());
    frames(1);
    EXPECT_TRUE(QVLoadingScene::inDisplay());
    frames(2);
    ASSERT_NE(nullptr, dynamic_cast<QVGameScene*>(running()));
    EXPECT_TRUE(QVGameScene::inDisplay());
    EXPECT_FALSE(QVLoadingScene::inDisplay());
    EXPECT_TRUE(QVLoadingScene::isRestart());
    EXPECT_TRUE(QVGlobalDefine::shared()->getIsLoadingFinished());
    EXPECT_FALSE(QVLoginUser::shared()->isBorn());
    QVStats* stats = QVStats::shared();
    ASSERT_EQ(2, stats->getQueueSize());
    const std::string time = stats->getEvent(0)->getString(1);
    EXPECT_EQ("user," + time + ",reg,1", stats->getEventText(0));
    EXPECT_EQ("user," + time + ",login", stats->getEventText(1));

    // The game scene's update is the frame loop.
    const int steps = QVTick::shared()->getSecondCount();
    frames(40);
    EXPECT_EQ(steps + 1, QVTick::shared()->getSecondCount());
    // During a playback the replay drives the frame instead.
    QVReplayManager::shared()->setReplaying(true);
    const unsigned starts = QVReplayManager::shared()->getFrameStartCount();
    frames(3);
    EXPECT_EQ(3u, QVReplayManager::shared()->getAdvanceCount());
    EXPECT_EQ(starts, QVReplayManager::shared()->getFrameStartCount());
}

TEST_F(QVLoadingSceneTest, ProgressWaitsAtNinetyUntilTheWorldIsLoaded) {
    testsupport::writePng(writablePath(), "loading_progress.png", 400, 20);
    platform::FileUtils::shared().addSearchPath(writablePath(), true);
    WaitingStep* step = WaitingStep::create();
    QVInitManager::shared()->addInitAction(step);
    platform::Director::shared().runWithScene(QVLoadingScene::create());
    EXPECT_EQ(1, step->excuted);   // the first start runs its queue during initialisation
    frames(150);
    auto* scene = dynamic_cast<QVLoadingScene*>(running());
    ASSERT_NE(nullptr, scene);
    ASSERT_NE(nullptr, scene->getProgressFill());
    EXPECT_EQ(91, scene->getProgressCount());
    EXPECT_FLOAT_EQ(0.90f, scene->getProgressFill()->getScaleX());
    QVGameWorld::shared()->setLoaded(true);
    frames(20);
    EXPECT_EQ(101, scene->getProgressCount());
    EXPECT_FLOAT_EQ(1.0f, scene->getProgressFill()->getScaleX());
    step->finish();
    frames(3);
    EXPECT_NE(nullptr, dynamic_cast<QVGameScene*>(running()));
}

TEST_F(QVLoadingSceneTest, SplashCoversTheWindow) {
    ASSERT_EQ(0, ::system(("mkdir -p " + writablePath() + "images").c_str()));
    testsupport::writePng(writablePath(), "images/splash.png", 1920, 1080);
    platform::FileUtils::shared().addSearchPath(writablePath(), true);
    struct Case {
        float w, h, scale;
    };
    for (const Case& c : {Case{1280, 720, 0.6667f}, Case{1024, 768, 0.7111f}, Case{1920, 1080, 1.0f}}) {
        platform::Director::shared().setWinSize(platform::Size(c.w, c.h));
        QVLoadingScene* scene = QVLoadingScene::create();
        ASSERT_NE(nullptr, scene->getSplash());
        EXPECT_NEAR(c.scale, scene->getSplash()->getScale(), 1e-4);
        EXPECT_FLOAT_EQ(c.h / 2, scene->getSplash()->getPositionY());
    }
}

TEST_F(QVLoadingSceneTest, BackKeyStopsAtTheScene) {
    auto* other = platform::EventListenerKeyboard::create();
    int heard = 0;
    other->onKeyReleased = [&heard](platform::EventKeyboard::KeyCode, platform::EventKeyboard*) { ++heard; };
    platform::KeyboardDispatcher::shared().addEventListenerWithFixedPriority(other, 10);
    WaitingStep* step = WaitingStep::create();
    QVInitManager::shared()->addInitAction(step);
    platform::Director::shared().runWithScene(QVLoadingScene::create());
    frames(1);
    platform::KeyboardDispatcher::shared().keyReleased(platform::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(0, heard);
    EXPECT_TRUE(platform::LogBuffer::contains("QVLoadingScene.onKeyReleased:6"));
    platform::KeyboardDispatcher::shared().keyReleased(platform::EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_EQ(1, heard);
}

TEST_F(QVLoadingSceneTest, RestartRunsItsQueueOnEnteringTheStage) {
    QVLoadingScene::setRestart(true);
    WaitingStep* step = WaitingStep::create();
    QVInitManager::shared()->addInitAction(step);
    QVLoadingScene* scene = QVLoadingScene::create();
    EXPECT_EQ(0, step->excuted);
    platform::Director::shared().runWithScene(scene);
    frames(1);
    EXPECT_EQ(1, step->excuted);
    EXPECT_TRUE(platform::LogBuffer::contains("(QVDevice)restart Game"));
}

} // namespace
} // namespace Quarvel
