// The attack session: whether a view or an attack may begin, the neighbour check, the
// battle timer, the lost units and the end of a battle.
#include <gtest/gtest.h>

#include "Model/QVUnionModel.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "support/fixtures/QVAttackFixture.h"

namespace {

class QVAttackTest : public QVAttackFixture {
protected:
    // The last scroll tip shown; empty when none.
    static std::string lastTip() {
        auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
        return tips && !tips->getTexts().empty() ? tips->getTexts().back() : std::string();
    }
};

// The refusals come before anything is loaded or sent, each with its tip.
TEST_F(QVAttackTest, AttackViewBaseRefusesWithItsTip) {
    struct Case {
        const char* label;
        const char* target;   // null: none
        bool isView;
        bool units;
        int mode;
        int seconds;
        bool ownerOnline;
        const char* tip;
    };
    const Case cases[] = {
        {"no target", nullptr, false, true, 1, 0, false, ""},
        {"no units for an attack", R"({"id": 10, "u": 9})", false, false, 1, 0, false,
         "Your troops are all in their transports."},
        {"owner online, seen 299 s ago", R"({"id": 10, "u": 9})", true, true, 2, 299, true,
         "The owner is in the base right now."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->clearScrollTip();
        attack()->setTarget(nullptr);
        if (c.target) target(c.target);
        RTSUnitManager::shared()->clear();
        if (c.units) armyInGroup(1);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        QVModeManager::shared()->setSecondsCounter(c.seconds);
        QVGameWorld::shared()->setOwnerOnline(c.ownerOnline);
        EXPECT_FALSE(attack()->attackViewBase(c.isView));
        EXPECT_EQ(c.tip, lastTip());
        EXPECT_EQ(GAME_MODE_NONE, QVModeManager::shared()->getLoadingMode());
    }
    RTSUnitManager::shared()->clear();
}

// From the own base the cost in metal is checked for an attack only, never taken; a
// shortfall opens the get-resource dialog and starts nothing.
TEST_F(QVAttackTest, TheAttackCostIsCheckedOnlyForAnOrdinaryAttack) {
    struct Case {
        const char* label;
        bool isView;
        int battleType;
        bool tutorial;
        int metal;
        bool expected;
        int mode;   // the mode loading, else the current one
    };
    // Level 1 attacks cost 50 metal.
    const Case cases[] = {
        {"attack short of metal", false, 1, false, 49, false, GAME_MODE_BUILD},
        {"attack with the metal", false, 1, false, 50, true, GAME_MODE_ATTACK},
        {"view costs nothing", true, 1, false, 0, true, GAME_MODE_VIEW},
        {"alliance battle costs nothing", false, 3, false, 0, true, GAME_MODE_ATTACK},
        {"tutorial attack costs nothing", false, 1, true, 0, true, GAME_MODE_ATTACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVGetResourceDlg::clearOpened();
        RTSUnitManager::shared()->clear();
        armyInGroup(1);
        RTSAbilityFactory::purge();
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);
        QVModeManager::shared()->setLoadingMode(GAME_MODE_NONE);
        QVLoginUser::shared()->setInTutorial(c.tutorial);
        target(R"({"id": 10, "u": 9, "bt": )" + std::to_string(c.battleType) + "}");
        QVGameWorld::shared()->setCapacity(0, 10000);
        QVGameWorld::shared()->setResurce(0, c.metal);
        EXPECT_EQ(c.expected, attack()->attackViewBase(c.isView)) << lastTip();
        QVModeManager* modes = QVModeManager::shared();
        EXPECT_EQ(c.mode, modes->getLoadingMode() ? modes->getLoadingMode() : modes->getCurrentModeName());
        EXPECT_EQ(c.expected ? 0u : 1u, QVGetResourceDlg::getOpened().size());
        EXPECT_EQ(c.metal, QVGameWorld::shared()->getResource(0)) << "the cost is never taken here";
        // The battle's start is told when the battle starts, once its base has loaded.
        EXPECT_FALSE(startedBattle());
        gateway_->clear();
        QVModeManager::shared()->setLoading(false);
    }
    QVLoginUser::shared()->setInTutorial(false);
    RTSUnitManager::shared()->clear();
}

// Early from a viewed base the attack starts at once and the check rides in the save.
TEST_F(QVAttackTest, AnAttackSoonAfterTheViewSwitchesAtOnceWithTheCheckInTheSave) {
    viewOtherBase();
    armyInGroup(1);
    seconds(10);
    EXPECT_TRUE(attack()->attackViewBase(false)) << lastTip();
    EXPECT_EQ(GAME_MODE_ATTACK, QVModeManager::shared()->getCurrentModeName());
    EXPECT_TRUE(attack()->isStarted());
    EXPECT_TRUE(startedBattle()) << "the battle's start is told as it starts";
    ASSERT_TRUE(waitForAnswer());
    tickAndAnswer();
    QVData* checks = requestsOf("neighbour", "check");
    EXPECT_EQ(0, checks->count()) << "no check of its own";
    checks->release();
    QVData* saves = baseSaves();
    ASSERT_LE(1, saves->count());
    const std::string presave = saves->getItem(0)->getString("presave");
    EXPECT_NE(std::string::npos, presave.find(R"("mod":"neighbour")")) << presave;
    EXPECT_NE(std::string::npos, presave.find(R"("act":"check")")) << presave;
    saves->release();
    RTSUnitManager::shared()->clear();
}

// 300 s after the view loaded the owner may be back: the check goes first and the
// switch waits for its answer; a refusal tips and stays in view.
TEST_F(QVAttackTest, AnAttackLongAfterTheViewSendsTheCheckAndWaits) {
    viewOtherBase();
    armyInGroup(1);
    // A purchase queued for the battle travels with the check and stays until it is taken.
    QVData* purchase = QVJson::decode(R"({"mod": "store", "act": "purchase2", "t": 100000})");
    QVPreSaveRequest::shared()->addRequests(purchase);
    purchase->release();
    QVModeManager::shared()->setSecondsCounter(300);
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "neighbour_check", "code": 3}]})"));
    EXPECT_TRUE(attack()->attackViewBase(false));
    EXPECT_EQ(GAME_MODE_VIEW, QVModeManager::shared()->getCurrentModeName());
    ASSERT_TRUE(tickAndAnswer());
    QVData* checks = requestsOf("neighbour", "check");
    ASSERT_EQ(1, checks->count());
    QVData* check = checks->getItem(0);
    EXPECT_STREQ("3", check->getString("mode"));
    EXPECT_STREQ("1", check->getString("bt"));
    EXPECT_STREQ("9", check->getString("userid"));
    EXPECT_STREQ("10", check->getString("baseid"));
    EXPECT_NE(std::string::npos, std::string(check->getString("presave")).find("purchase2"));
    checks->release();
    EXPECT_EQ(GAME_MODE_VIEW, QVModeManager::shared()->getCurrentModeName());
    EXPECT_EQ("This base cannot be attacked now.", lastTip());
    EXPECT_EQ(1, QVPreSaveRequest::shared()->getCount()) << "a failed check keeps the purchase";

    EXPECT_TRUE(attack()->attackViewBase(false));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(0, QVPreSaveRequest::shared()->getCount()) << "the accepted check took it";
    EXPECT_EQ(GAME_MODE_ATTACK, QVModeManager::shared()->getCurrentModeName());
    RTSUnitManager::shared()->clear();
}

TEST_F(QVAttackTest, NeighbourCheckAnswers) {
    struct Case {
        const char* label;
        const char* answer;
        int battleType;
        int mode;   // the mode afterwards
        const char* tip;
    };
    const Case cases[] = {
        {"allowed", R"({"code": 0, "check_res": {"a": 0}, "mode": 3})", 1, GAME_MODE_ATTACK, ""},
        {"owner at home", R"({"code": 0, "check_res": {"a": 1}, "mode": 3})", 1, GAME_MODE_VIEW,
         "The owner is in the base right now."},
        {"protected", R"({"code": 0, "check_res": {"a": 5}, "mode": 3})", 1, GAME_MODE_VIEW,
         "This base is under protection."},
        {"no check result", R"({"code": 0, "mode": 3})", 1, GAME_MODE_VIEW, "The server sent no answer."},
        {"under attack", R"({"code": 18})", 1, GAME_MODE_VIEW, "Someone else is attacking this base."},
        {"refused, player's base", R"({"code": 4})", 1, GAME_MODE_VIEW, "This base cannot be attacked now."},
        {"refused, computer base", R"({"code": 4})", 2, GAME_MODE_VIEW, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->clearScrollTip();
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
        target(R"({"id": 10, "u": 9, "bt": )" + std::to_string(c.battleType) + "}");
        QVData* answer = QVJson::decode(c.answer);
        attack()->neigbourCheckCallback(answer);
        answer->release();
        EXPECT_EQ(c.mode, QVModeManager::shared()->getCurrentModeName());
        EXPECT_EQ(c.tip, lastTip());
    }
}

} // namespace

namespace {

using namespace Quarvel;

class QVModeReplayTest : public testsupport::ModeWorldTest {};

// A fetched stream that is not a whole recording is refused whole: the tip, then home.
TEST_F(QVModeReplayTest, AStreamThatIsNoRecordingIsRefused) {
    QVReplayManager::shared()->setReplayId(12);
    // "battle 12" in standard base64.
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_replay", "fields": {"d": "YmF0dGxlIDEy"}}]})"));
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_FALSE(QVReplayManager::shared()->isReplaying());
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, tips);
    ASSERT_FALSE(tips->getTexts().empty());
    EXPECT_EQ("This battle cannot be replayed.", tips->getTexts().back());
    EXPECT_TRUE(platform::Director::shared().getScheduler().isScheduled("replay_go_home", QVModeReplay::shared()));
}

// A recording whose count announces one frame more than it holds is refused whole: the
// tip, then home, and nothing of it plays.
TEST_F(QVModeReplayTest, AStreamOneFrameShortIsRefused) {
    REPLAY_HEADER header;
    header.appVersion = "1.2.3";
    header.configVersion = "1.0.0";
    header.startTime = 1798400000000LL;
    QVReplayManager* replays = QVReplayManager::shared();
    ASSERT_TRUE(replays->startRecord(header));
    for (int frame = 0; frame < 3; ++frame) {
        replays->recordRetreat();   // 14 bits a frame: more than ten for each announced one
        replays->frameStart(0.03f);
        if (frame == 2) replays->endRecord();
        replays->frameEnd();
    }
    const_cast<QVBitPacker&>(replays->getStream()).setInteger(48, 4, 16, true);
    std::string recording;
    replays->getReplayLogs(recording);
    replays->clear();
    replays->setReplayId(14);
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_replay", "fields": {"d": ")" + recording +
                               R"("}}]})"));
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_FALSE(replays->isReplaying());
    EXPECT_EQ(0, replays->getTotalFrames());
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, tips);
    ASSERT_FALSE(tips->getTexts().empty());
    EXPECT_EQ("This battle cannot be replayed.", tips->getTexts().back());
    EXPECT_TRUE(platform::Director::shared().getScheduler().isScheduled("replay_go_home", QVModeReplay::shared()));
}

TEST_F(QVModeReplayTest, ARefusedReplayTipsAndGoesHome) {
    QVReplayManager::shared()->setReplayId(13);
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_replay", "code": 4}]})"));
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, tips);
    ASSERT_FALSE(tips->getTexts().empty());
    EXPECT_EQ("This battle cannot be replayed.", tips->getTexts().back());
    EXPECT_TRUE(platform::Director::shared().getScheduler().isScheduled("replay_go_home", QVModeReplay::shared()));
}

} // namespace
