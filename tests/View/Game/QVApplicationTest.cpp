/*
 * Checks what the application does at launch and on its way to the background and back. The
 * background tests share a fixture whose state lets a long absence reload the base, and vary the
 * conditions from there. Time away is made by moving the virtual clock between the two callbacks.
 * Reloads, saves and notifications are read from running counters, so a test takes the value
 * before it acts and compares the difference.
 */
#include "Game/QVApplication.h"

#include "View/UI/QVLoadingScene.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/v2/dlg/barracks/QVSpeedArmyDlg.h"
#include "support/fixtures/QVApplicationFixture.h"

namespace Quarvel {
namespace {

TEST_F(QVApplicationTest, LaunchMakesTheViewAndRunsTheLoadingScene) {
    QVApplication app;
    // Switched on beforehand, so that the false expected below shows launch turning it off.
    platform::Director::shared().setDisplayStats(true);
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    platform::Director& director = platform::Director::shared();
    platform::GLView* view = director.getOpenGLView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ("APP", view->getViewName());
    EXPECT_FLOAT_EQ(1024, view->getFrameSize().width);
    EXPECT_FLOAT_EQ(768, view->getFrameSize().height);
    EXPECT_FLOAT_EQ(0.7f, view->getFrameZoomFactor());
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_DOUBLE_EQ(0.025, director.getAnimationInterval());
    director.mainLoop(0.025f);
    EXPECT_NE(nullptr, dynamic_cast<QVLoadingScene*>(director.getRunningScene()));
}

// Starts with the conditions for a reload met: rendered, out of the tutorial, loading finished. A
// test can then switch one off and know what held the reload back. The application is not launched
// here; the tests call its background callbacks directly.
class QVBackgroundTest : public QVApplicationTest {
protected:
    void SetUp() override {
        QVApplicationTest::SetUp();
        world = QVGameWorld::shared();
        world->setRendered(true);
        QVLoginUser::shared()->setInTutorial(false);
        QVGlobalDefine::shared()->setIsLoadingFinished(true);
        QVLoadingScene::setRestart(true);   // the first loading of the process has completed
    }
    // Away for the given seconds on the virtual clock.
    void awayFor(double seconds) {
        app.applicationDidEnterBackground();
        platform::Clock::advance(seconds);
        app.applicationWillEnterForeground();
    }
    QVApplication app;
    QVGameWorld* world = nullptr;
};

TEST_F(QVBackgroundTest, ReloadOnlyAfterLongAbsenceOfAFinishedLoading) {
    struct Case {
        const char* label;
        double away;
        bool channelPay, tutorialDone, loadingFinished, rendered;
        bool reloads;
    };
    // Without a server setting the limit is 3 s and must be exceeded: 3 s away keeps the base, 4 s
    // reloads it. The 600 s rows are far past it, and each differs from the second row in one
    // condition, which is therefore what prevents the reload.
    const Case cases[] = {
        {"exactly the limit", 3, false, true, true, true, false},
        {"past the limit", 4, false, true, true, true, true},
        {"payment screen", 600, true, true, true, true, false},
        {"in the tutorial", 600, false, false, true, true, false},
        {"still loading", 600, false, true, false, true, false},
        {"never rendered", 600, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        world->setRendered(c.rendered);
        QVLoginUser::shared()->setInTutorial(!c.tutorialDone);
        QVGlobalDefine::shared()->setIsLoadingFinished(c.loadingFinished);
        if (c.channelPay) world->startChannelPay();
        const unsigned before = world->getReloadCount();
        awayFor(c.away);
        EXPECT_EQ(c.reloads ? before + 1 : before, world->getReloadCount());
        EXPECT_FALSE(world->inChannelPay());
    }
}

TEST_F(QVBackgroundTest, OnlyTheOwnBaseReloadsAndTheServerSetsTheLimit) {
    struct Case {
        const char* label;
        int mode;
        const char* flags;   // the server configuration's "flags"
        double away;
        bool reloads;
    };
    // Mode 1 is the build mode, the only one of these four that reloads. The server's limit must
    // be exceeded too: with 10, an absence of 10 s keeps the base and 11 s reloads it. Taken
    // literally, -5 would already make 3 s too long, so the last row shows the fallback to 3 s.
    const Case cases[] = {
        {"view mode", 2, "{}", 600, false},
        {"attack mode", 3, "{}", 600, false},
        {"replay mode", 4, "{}", 600, false},
        {"server limit not passed", 1, R"({"max_seconds_enterbg":10})", 10, false},
        {"server limit passed", 1, R"({"max_seconds_enterbg":10})", 11, true},
        {"a zero limit means 3 s", 1, R"({"max_seconds_enterbg":0})", 4, true},
        {"a negative limit means 3 s", 1, R"({"max_seconds_enterbg":-5})", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVConfigs::purge();
        // Wraps the row's flags into a whole configuration, such as
        // {"flags":{"max_seconds_enterbg":10}}.
        QVConfigs::shared()->setup(std::string(R"({"flags":)") + c.flags + "}");
        QVModeManager::shared()->setCurrentModeName(c.mode);
        QVGlobalDefine::shared()->setIsLoadingFinished(true);
        const unsigned before = world->getReloadCount();
        awayFor(c.away);
        EXPECT_EQ(c.reloads ? before + 1 : before, world->getReloadCount());
        // A reload puts up a new loading scene, which holds the next return off until done.
        EXPECT_EQ(!c.reloads, QVGlobalDefine::shared()->getIsLoadingFinished());
    }
    // Configuration and mode are shared objects; purging them keeps the last row's limit and mode
    // out of the next test.
    QVConfigs::purge();
    QVModeManager::purge();
}

TEST_F(QVBackgroundTest, NoSaveOutsideBuildModeOrWhileASaveIsInFlight) {
    struct Case {
        const char* label;
        int mode;
        bool inFlight;
        bool saves;
    };
    const Case cases[] = {
        {"build mode", 1, false, true},
        {"a save in flight", 1, true, false},
        {"view mode", 2, false, false},
        {"attack mode", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        QVModeManager::shared()->setSaveInFlight(c.inFlight);
        const unsigned saves = world->getSaveNowCount();
        const unsigned notifications = QVSpeedArmyDlg::shared()->getNotificationCount();
        // The clock stands still between the two calls, so no reload comes into play, and the
        // return leaves the application in the foreground for the next row.
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        EXPECT_EQ(c.saves ? saves + 1 : saves, world->getSaveNowCount());
        EXPECT_EQ(notifications + 1, QVSpeedArmyDlg::shared()->getNotificationCount());
    }
    QVModeManager::purge();
}

// Both absences are far beyond the limit. The first return uses up the payment mark without a
// reload, so the second counts as an ordinary one and reloads.
TEST_F(QVBackgroundTest, PaymentExemptsOneReturnOnly) {
    world->startChannelPay();
    const unsigned before = world->getReloadCount();
    awayFor(100);
    EXPECT_EQ(before, world->getReloadCount());
    awayFor(100);
    EXPECT_EQ(before + 1, world->getReloadCount());
}

TEST_F(QVBackgroundTest, BackgroundStopsFramesAndSoundsAndSaves) {
    platform::Director& director = platform::Director::shared();
    const unsigned saves = world->getSaveNowCount();
    const unsigned notifications = QVSpeedArmyDlg::shared()->getNotificationCount();
    const unsigned mapNotifications = QVWorldMap::shared()->getNotificationCount();
    // Set to non-zero values so that the zeros expected below can only come from going to the
    // background.
    QVPlaneAction::shared()->setCounters(12, 4);   // aircraft have been flying
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    // The sounds pause: effects and the background piece.
    const auto& calls = platform::AudioEngine::shared().getRecords();
    // The size is unsigned, so with fewer than two records size() - 2 would wrap round to a huge
    // index; the ASSERT ends the test before that.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(platform::AudioEngine::Call::PauseAllEffects, calls[calls.size() - 2].call);
    EXPECT_EQ(platform::AudioEngine::Call::PauseBackgroundMusic, calls.back().call);
    EXPECT_EQ(platform::Clock::epochSeconds(), QVGlobalDefine::shared()->getTimeEnterBG());
    EXPECT_EQ(saves + 1, world->getSaveNowCount());
    EXPECT_EQ(notifications + 1, QVSpeedArmyDlg::shared()->getNotificationCount());
    EXPECT_EQ(mapNotifications + 1, QVWorldMap::shared()->getNotificationCount());
    EXPECT_EQ(0, QVPlaneAction::shared()->getCounter());
    EXPECT_EQ(0, QVPlaneAction::shared()->getLastLaunch());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    // Both switches are on in a fresh settings store, so both resume.
    ASSERT_GE(calls.size(), 2u);
    // calls refers to the engine's own list of records, which has grown by the resume calls since
    // the checks above.
    EXPECT_EQ(platform::AudioEngine::Call::ResumeAllEffects, calls[calls.size() - 2].call);
    EXPECT_EQ(platform::AudioEngine::Call::ResumeBackgroundMusic, calls.back().call);
}

TEST_F(QVBackgroundTest, NothingSavedOrScheduledBeforeTheFirstRender) {
    world->setRendered(false);
    const unsigned saves = world->getSaveNowCount();
    const unsigned notifications = QVSpeedArmyDlg::shared()->getNotificationCount();
    app.applicationDidEnterBackground();
    EXPECT_EQ(saves, world->getSaveNowCount());
    EXPECT_EQ(notifications, QVSpeedArmyDlg::shared()->getNotificationCount());
}

TEST_F(QVBackgroundTest, TutorialSendsNoSaveButSchedulesNotifications) {
    // The world stays rendered from the set-up, so the tutorial alone holds back the save, and
    // unlike a missing render it lets the notifications through.
    QVLoginUser::shared()->setInTutorial(true);
    const unsigned saves = world->getSaveNowCount();
    const unsigned notifications = QVSpeedArmyDlg::shared()->getNotificationCount();
    app.applicationDidEnterBackground();
    EXPECT_EQ(saves, world->getSaveNowCount());
    EXPECT_EQ(notifications + 1, QVSpeedArmyDlg::shared()->getNotificationCount());
}

} // namespace
} // namespace Quarvel
