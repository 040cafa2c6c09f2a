#include "Game/QVInitManager.h"

#include "View/UI/QVLoadingScene.h"
#include "support/fixtures/QVInitManagerFixture.h"

namespace Quarvel {
namespace {

TEST_F(QVInitManagerTest, TheFirstStartQueuesFourStepsARestartOne) {
    // The first start: the platform's set-up runs during the scene's initialisation.
    platform::Director::shared().runWithScene(QVLoadingScene::create());
    EXPECT_TRUE(platform::LogBuffer::contains("--- Call QVLocaleInit ---"));
    EXPECT_NE(nullptr, QVPlatform::shared()->getChannel());
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"QVUserCheck", "QVUpdateInit", "QVChannelInit"}));
    platform::Director::shared().mainLoop(0);   // on stage, then
    platform::Director::shared().reset();       // off: the scene's queue is emptied
    EXPECT_TRUE(queuedNames().empty());

    platform::LogBuffer::clear();
    QVLoadingScene* restart = QVLoadingScene::create();
    EXPECT_TRUE(QVInitManager::shared()->getQueue().empty()) << "a restart queues on entering the stage";
    platform::Director::shared().runWithScene(restart);
    platform::Director::shared().mainLoop(0);
    EXPECT_TRUE(platform::LogBuffer::contains("--- Call QVUserCheck ---"));
    EXPECT_FALSE(platform::LogBuffer::contains("--- Call QVLocaleInit ---"));
    EXPECT_TRUE(queuedNames().empty());
    ASSERT_NE(nullptr, QVInitManager::shared()->getCurrent());
    EXPECT_EQ("QVUserCheck", QVInitManager::shared()->getCurrent()->getName());
    EXPECT_EQ(RETRY_USER_CHECK, QVRetryUtil::shared()->getRetryType());
}

TEST_F(QVInitManagerTest, WithoutANetworkTheChannelStepShowsTheErrorOnceAndTriesAgain) {
    QVPlatform::shared()->init();   // Google: logged out until Java reports the sign-in
    platform::JavaBridge::shared().setConnectedToNetwork(false);
    QVChannelLoginInit* step = QVChannelLoginInit::create();
    step->retain();
    step->excute();
    EXPECT_TRUE(QVFatalErrorManager::shared()->inDisplay());
    EXPECT_TRUE(step->isNetworkErrorShown());
    for (int i = 0; i < 12; ++i) step->advanceTime(0.25f);   // 3 s: tried again, still no network
    EXPECT_TRUE(platform::LogBuffer::contains("fatal error dialog is opened"));
    EXPECT_EQ(0u, QVFatalErrorManager::shared()->getHideCount()) << "the popup stays, shown once";

    // The popup's button; the network is still missing: just past 2 s the error again.
    QVFatalErrorManager::shared()->onReconnect(nullptr);
    EXPECT_FALSE(QVFatalErrorManager::shared()->inDisplay());
    for (int i = 0; i < 9 && !QVFatalErrorManager::shared()->inDisplay(); ++i) step->advanceTime(0.25f);
    EXPECT_TRUE(QVFatalErrorManager::shared()->inDisplay());

    // With the network back the next button brings the login within 2 s.
    platform::JavaBridge::shared().setConnectedToNetwork(true);
    QVFatalErrorManager::shared()->onReconnect(nullptr);
    for (int i = 0; i < 9 && !step->isFinished(); ++i) step->advanceTime(0.25f);
    EXPECT_TRUE(platform::LogBuffer::contains("will call login"));
    EXPECT_TRUE(step->isFinished());
    EXPECT_FALSE(QVFatalErrorManager::shared()->inDisplay());
    step->release();
}

} // namespace
} // namespace Quarvel
