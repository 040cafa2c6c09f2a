// A recorded battle fetched from the server plays with its HUD at the speed the player
// picks, ends on the result screen, and plays again from there without another fetch.
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Game/QVModeManager.h"
#include "Game/QVModeReplay.h"
#include "Game/QVReplayManager.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/replay/QVReplayResultUI.h"
#include "View/UI/replay/QVReplayUI.h"
#include "support/ModeWorld.h"
#include "support/UIWorld.h"
#include "support/Taps.h"

namespace {

using namespace Quarvel;

// A battle of the given number of 25 ms frames on Ada's base by Rex; the standard base64
// of the whole stream, as battle_log/replay hands it out.
std::string recordingOf(int frames) {
    REPLAY_HEADER header;
    header.appVersion = "1.2.3";
    header.configVersion = "1.0.0";
    header.startTime = 1798400000000LL;
    header.seed = 99;
    header.sides[0].name = "Ada";
    header.sides[0].level = 12;
    header.sides[1].name = "Rex";
    header.sides[1].level = 7;
    return testsupport::recordedBattle(header, frames, 0.025f);
}

class QVReplayPlaybackTest : public testsupport::ModeWorldTest {
protected:
    void SetUp() override {
        ModeWorldTest::SetUp();
        platform::TouchDispatcher::shared().reset();
        scene_ = platform::Scene::create();
        platform::Director::shared().runWithScene(scene_);
        frame();
        scene_->addChild(QVUILayers::shared());
        // The HUD layer shows as it does once the game scene is on display.
        QVUILayers::shared()->uiLayer()->setVisible(true);
    }
    void TearDown() override {
        platform::TouchDispatcher::shared().reset();
        ModeWorldTest::TearDown();
    }
    static void frame() { platform::Director::shared().mainLoop(0.025f); }
    // Two seconds of screen frames: the loading curtain has opened and takes no taps.
    static void settle() {
        for (int i = 0; i < 80; ++i) frame();
    }
    // The replay header and the hidden result screen on the UI layer, as the replay
    // mode's HUD set-up leaves them.
    static void showReplayHuds() {
        for (platform::Node* hud : {static_cast<platform::Node*>(QVReplayUI::shared()),
                                    static_cast<platform::Node*>(QVReplayResultUI::shared())}) {
            if (!hud->getParent()) QVUILayers::shared()->uiLayer()->addChild(hud);
        }
        QVReplayResultUI::shared()->hide();
        QVReplayUI::shared()->setVisible(true);
        settle();
    }
    // A finger down and up on the node's centre.
    static void tap(const platform::Node* node) {
        testsupport::tapCentreOf(node);
    }
    // Fetches and starts replay 21 of defender 9 whose recording has the given frames.
    void fetchReplay(int frames) {
        const std::string recording = recordingOf(frames);
        ASSERT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_replay", "fields": {"d": ")" + recording +
                                   R"("}}]})"));
        QVReplayManager::shared()->setReplayId(21);
        QVReplayManager::shared()->setDefenderUserId(9);
        QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_EQ(GAME_MODE_REPLAY, QVModeManager::shared()->getCurrentModeName());
        ASSERT_TRUE(QVReplayManager::shared()->isReplaying());
        ASSERT_EQ(frames, QVReplayManager::shared()->getTotalFrames());
    }

    platform::Scene* scene_ = nullptr;
};

// Each tap on the speed button plays more recorded frames per real frame: 1, 2, 4, then 1
// again; the last frame played, the next real frame ends the replay on its result.
TEST_F(QVReplayPlaybackTest, TheSpeedButtonSetsTheFramesPlayedPerRealFrame) {
    fetchReplay(10);
    showReplayHuds();
    QVReplayUI* hud = QVReplayUI::shared();
    QVReplayManager* replays = QVReplayManager::shared();
    struct Step {
        int taps;      // speed taps before the real frame
        const char* label;
        int played;    // recorded frames played after it
    };
    const Step steps[] = {{0, "1X", 1}, {1, "2X", 3}, {1, "4X", 7}, {1, "1X", 8}, {1, "2X", 10}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        for (int i = 0; i < step.taps; ++i) tap(hud->member("nodeBtnSpeed"));
        EXPECT_EQ(step.label, testsupport::labelText(hud->member("lblBtnSpeed")));
        replays->advanceTime();
        EXPECT_EQ(step.played, replays->getPlayedFrames());
        EXPECT_TRUE(replays->isReplaying());
    }
    EXPECT_FALSE(QVReplayResultUI::shared()->isVisible());
    replays->advanceTime();
    EXPECT_FALSE(replays->isReplaying());
    EXPECT_FALSE(hud->isVisible());
    EXPECT_TRUE(QVReplayResultUI::shared()->isVisible());
    EXPECT_EQ("Ada", testsupport::labelText(QVReplayResultUI::shared()->member("lblDefendUserName")));
    EXPECT_EQ("Rex", testsupport::labelText(QVReplayResultUI::shared()->member("lblAttackUserName")));
}

// The result screen's replay button plays the loaded recording again from its first frame
// without fetching it; its home button loads the own base.
TEST_F(QVReplayPlaybackTest, TheResultScreenPlaysAgainWithoutAFetchOrGoesHome) {
    fetchReplay(4);
    showReplayHuds();
    QVReplayManager* replays = QVReplayManager::shared();
    for (int i = 0; i < 5; ++i) replays->advanceTime();
    ASSERT_TRUE(QVReplayResultUI::shared()->isVisible());
    ASSERT_EQ(1, requestCount("battle_log", "replay"));

    tap(QVReplayResultUI::shared()->member("nodeBtnRePlay"));
    tick();
    EXPECT_EQ(1, requestCount("battle_log", "replay")) << "the loaded recording plays again";
    EXPECT_EQ(GAME_MODE_REPLAY, QVModeManager::shared()->getCurrentModeName());
    EXPECT_TRUE(replays->isReplaying());
    EXPECT_EQ(0, replays->getPlayedFrames());
    EXPECT_EQ(4, replays->getTotalFrames());

    showReplayHuds();
    for (int i = 0; i < 5; ++i) replays->advanceTime();
    ASSERT_TRUE(QVReplayResultUI::shared()->isVisible());
    const int loads = requestCount("base", "load");
    tap(QVReplayResultUI::shared()->member("nodeBtnGoHome"));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(loads + 1, requestCount("base", "load"));
    EXPECT_EQ(GAME_MODE_BUILD, QVModeManager::shared()->getCurrentModeName());
    EXPECT_FALSE(replays->isReplaying());
}

// A replay the server refuses while another one plays tips and, two seconds on, goes
// home.
TEST_F(QVReplayPlaybackTest, ARefusedReplayGoesHomeTwoSecondsLater) {
    fetchReplay(4);
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_replay", "code": 4}]})"));
    QVReplayManager::shared()->setReplayId(22);
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_FALSE(QVReplayManager::shared()->isReplaying());
    const int loads = requestCount("base", "load");
    for (int i = 0; i < 76; ++i) frame();   // 1.9 s
    EXPECT_EQ(loads, requestCount("base", "load"));
    EXPECT_EQ(GAME_MODE_REPLAY, QVModeManager::shared()->getCurrentModeName());
    for (int i = 0; i < 8; ++i) frame();
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(loads + 1, requestCount("base", "load"));
    EXPECT_EQ(GAME_MODE_BUILD, QVModeManager::shared()->getCurrentModeName());
}

} // namespace
