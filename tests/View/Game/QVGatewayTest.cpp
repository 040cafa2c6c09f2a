/*
 * Runs the gateway against a scripted test server and checks what becomes of an answer before the
 * caller's callback gets it. A test scripts the answers first, queues a request with send and lets
 * tick put it on the wire; the answer then either reaches the recorder or is handled by the
 * gateway itself through a popup, a reload or a halt. General fields of a successful answer are
 * spread over the user, the world, the chat and other shared objects. Because those objects
 * outlive a table row, the loops reset them or compare with values taken before the request.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Foundation/QVLocalFile.h"
#include "Foundation/QVRandom.h"
#include "Game/QVFatalErrorManager.h"
#include "Model/QVUnionModel.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVNetworkErrorDlg.h"
#include "View/Dlg/QVRobotDlg.h"
#include "View/UI/QVChatUI.h"
#include "View/UI/QVUIManager.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "support/GatewayScreens.h"

namespace {

using namespace Quarvel;

using QVGatewayTest = testsupport::GatewayTest;
using testsupport::finishFirstLoading;
using testsupport::runLoadingToTheGameScene;

// Takes down the popups a case showed, so the next case starts without them.
void resetPopups() {
    QVDialogManager::purge();
    QVMsgDlg::purge();
    QVNetworkErrorDlg::purge();
    QVFatalErrorManager::purge();
    QVUILayers::purge();
}

// A missing record reads as an empty string, so a check on the last answer fails cleanly instead
// of following a null pointer.
std::string text(QVData* record, const char* key) {
    return record ? record->getString(key) : "";
}

// Ticks count as seconds for the gateway but do not wait for real time, so fifteen of them pass
// before the server's first delay of 1.0 is over. That is how the late answer comes to arrive
// during the second request.
TEST_F(QVGatewayTest, ARequestWithoutAnswerTimesOutAfterFifteenSeconds) {
    // The first answer comes long after the time-out; the second request's own answer
    // comes later still, so the late one arrives while the second is in flight.
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"chat_load","delay":1.0,"fields":{"late":1}},)"
                               R"({"match":"chat_send","delay":2.0,"fields":{"own":1}}]})"));
    ASSERT_EQ(1, send("chat", "load"));
    tick();   // sent
    EXPECT_FALSE(QVUIFacade::shared()->isLoadingShown());
    // The tick above only sent the request, so age counts from the next one: it is 14 after this
    // loop and the fifteenth tick ends the request. The loading indicator is on from the first of
    // these ticks.
    for (int second = 1; second <= 14; ++second) {
        tick();
        EXPECT_TRUE(QVUIFacade::shared()->isLoadingShown());
        EXPECT_TRUE(recorder_->answers.empty()) << "answered after " << second << " seconds";
    }
    EXPECT_EQ(14, gateway_->getHead()->age);
    tick();   // the fifteenth second in flight
    ASSERT_EQ(1u, recorder_->answers.size());
    EXPECT_EQ("100002", text(recorder_->last(), "code"));
    EXPECT_EQ("", text(recorder_->last(), "msg"));
    EXPECT_FALSE(QVUIFacade::shared()->isLoadingShown());
    EXPECT_EQ(0u, gateway_->getQueueSize());
    EXPECT_FALSE(gateway_->getNetwork()->isInProc());   // the transfer is forgotten
    EXPECT_TRUE(platform::LogBuffer::contains("terminate request when time out"));
    ASSERT_EQ(1, QVStats::shared()->getQueueSize());
    const QVData* event = QVStats::shared()->getEvent(0);
    EXPECT_STREQ("error", event->getString(0));
    EXPECT_EQ(100002, event->getInteger(2));
    // Only the start of the text is compared, since find answers 0 when the text begins with it.
    // Whatever follows "msg=" is left open.
    EXPECT_EQ(0u, std::string(event->getString(3)).find("code=100002, mod=chat, act=load, msg="));

    // The next request goes out at once; the late answer is not taken for its answer.
    ASSERT_EQ(1, send("chat", "send"));
    tick();
    EXPECT_TRUE(gateway_->getNetwork()->isInProc());
    // Waiting until no transfer is pending lets both the late answer and the second request's own
    // answer come in, so the count of 2 shows that the late one was dropped and not merely still
    // on its way.
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([] { return platform::HttpClient::shared().getPendingCount() == 0; }));
    ASSERT_EQ(2u, recorder_->answers.size());
    EXPECT_EQ("1", text(recorder_->last(), "own"));
    EXPECT_FALSE(recorder_->last()->hasProperty("late"));
    EXPECT_EQ(0u, gateway_->getQueueSize());
}

TEST_F(QVGatewayTest, NoLoadingIndicatorForSavesAndTheHandshake) {
    const char* calls[][2] = {{"base", "save"}, {"user", "check"}, {"user", "create"}, {"user", "online"}};
    for (const auto& call : calls) {
        SCOPED_TRACE(std::string(call[0]) + "/" + call[1]);
        // The delay keeps the request in flight over both ticks. The second tick is the one that
        // shows the indicator for an ordinary request, so a single tick would not prove its
        // absence.
        ASSERT_TRUE(server_.script(R"({"answers":[{"delay":0.4}]})"));
        ASSERT_EQ(1, send(call[0], call[1]));
        tick();
        tick();
        EXPECT_FALSE(QVUIFacade::shared()->isLoadingShown());
        ASSERT_TRUE(waitForAnswer());
    }
}

TEST_F(QVGatewayTest, HandledServerCodesDropTheCallback) {
    struct Case {
        const char* label;
        const char* mod;
        const char* act;
        int code;
        bool calledBack;
        const char* popup;   // the popup shown: "robot" for the reconnect box, or ""
        bool halted;
        int reloads;
    };
    // The gateway takes the listed codes itself and the caller hears nothing. Codes it has no
    // handling for, such as 5 and -3, go to the callback, and so does 16 when the request is
    // user/check, although the same code halts the game for chat/load.
    const Case cases[] = {
        {"fatal 7", "chat", "load", 7, false, "fatal", true, 0},
        {"fatal 15", "chat", "load", 15, false, "fatal", true, 0},
        {"session expired", "chat", "load", 16, false, "robot", true, 0},
        {"under attack", "chat", "load", 18, false, "underAttack", true, 0},
        {"blocked", "chat", "load", 22, false, "blocked", true, 0},
        {"reload", "chat", "load", 38, false, "", false, 1},
        {"maintenance", "chat", "load", 40, false, "shutdown", true, 0},
        {"silent", "chat", "load", 100000, false, "", false, 0},
        {"another code", "chat", "load", 5, true, "", false, 0},
        {"a negative code", "chat", "load", -3, true, "", false, 0},
        {"the handshake handles its own", "user", "check", 16, true, "", false, 0},
    };
    // A reload needs a world shown once: the first loading runs as in a run.
    ASSERT_TRUE(finishFirstLoading());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Several rows leave the game halted and a popup open, so both are reset before the next
        // request goes out.
        QVGlobals::shared()->halted = false;
        QVUIFacade::clear();
        QVRobotDlg::purge();
        resetPopups();
        // The reload counter keeps growing from row to row, so the checks below use the difference
        // from this value.
        const unsigned reloads = QVGameWorld::shared()->getReloadCount();
        const int stock = QVGameWorld::shared()->getResource(0);
        // Each row gets the same fields, whatever its code. The r1 of 5 is there to be ignored: if
        // an error answer were applied like a successful one, stock 0 would change.
        const std::string script = "{\"answers\":[{\"code\":" + std::to_string(c.code) +
                                   ",\"fields\":{\"left_time\":120,\"uname_attack\":\"Rex\",\"r1\":5}}]}";
        ASSERT_TRUE(server_.script(script));
        const size_t before = recorder_->answers.size();
        ASSERT_EQ(1, send(c.mod, c.act));
        ASSERT_TRUE(tickAndAnswer());
        EXPECT_EQ(c.calledBack ? before + 1 : before, recorder_->answers.size());
        EXPECT_EQ(0u, gateway_->getQueueSize());
        EXPECT_EQ(c.halted, QVGlobals::shared()->halted);
        EXPECT_EQ(c.reloads, int(QVGameWorld::shared()->getReloadCount() - reloads));
        // No general field applied; a reload empties the world until its new loading.
        EXPECT_EQ(c.reloads > 0 ? 0 : stock, QVGameWorld::shared()->getResource(0));
        const std::string popup = c.popup;
        // These three share the one QVRobotDlg object and differ in its contents, while the fatal
        // error uses the message box. The blocked row expects no robot popup either, as the answer
        // lacks the field that popup needs.
        const bool robotPopup = popup == "robot" || popup == "underAttack" || popup == "shutdown";
        EXPECT_EQ(robotPopup, QVRobotDlg::shared()->isRunning());
        if (popup == "robot") {
            EXPECT_EQ("The connection to the server was lost.", QVRobotDlg::shared()->getText());
            EXPECT_EQ("Reconnect", QVRobotDlg::shared()->getButtonLabel());
            QVRobotDlg::shared()->pressButton();
            // The error handler logs the names of its calls, so the last entry tells which handler
            // the button ran: a lost session has its own, while the other popups here go to the
            // reload.
            EXPECT_EQ("sessionTimeoutCallback", QVErrorHandler::shared()->getCalls().back());
        }
        QVRobotDlg* robot = QVRobotDlg::shared();
        if (popup == "fatal") {
            // The error popup is up; its reconnect button runs the gateway's handler.
            EXPECT_TRUE(QVFatalErrorManager::shared()->inDisplay());
            EXPECT_EQ(QVLanguage::shared()->get("btn_reconnect", nullptr, "game"), QVMsgDlg::shared()->getButtonText(2));
            QVMsgDlg::shared()->answer(2);
            EXPECT_FALSE(QVFatalErrorManager::shared()->inDisplay());
            EXPECT_EQ("reloadCallback", QVErrorHandler::shared()->getCalls().back());
        } else {
            EXPECT_FALSE(QVFatalErrorManager::shared()->inDisplay());
        }
        if (popup == "underAttack" || popup == "shutdown") {
            // The answer names "Rex" in the shutdown row too, but the attacker is passed on only
            // for the attack popup. The 120 seconds left are used by both.
            EXPECT_EQ(popup == "underAttack" ? "Rex" : "", robot->getAttackerName());
            EXPECT_EQ(120, robot->getLeftTime());
            EXPECT_EQ(1, robot->getShowCount());
            robot->pressButton();   // the popup's button runs its handler
            EXPECT_EQ("reloadCallback", QVErrorHandler::shared()->getCalls().back());
        }
        if (popup == "blocked") {
            EXPECT_EQ(0, robot->getShowCount());   // no "block_due": nothing to show
        }
        resetPopups();
        // Only codes from 1 to 99999 are looked up in the log here, which leaves out the rows with
        // 100000 and -3.
        if (c.code > 0 && c.code <= 99999) {
            EXPECT_TRUE(platform::LogBuffer::contains("------------ Code: " + std::to_string(c.code) + " ------------"));
        }
        // A reload, by the gateway or a popup's button, checks the user again through a
        // new loading scene that ends in the game scene.
        if (QVGameWorld::shared()->getReloadCount() != reloads) {
            // The new loading scene must run to its end before the next row, or its user check
            // would mix with that row's request. Exactly one more user request is expected from
            // it.
            const int checks = serverRequestsOf("user");
            ASSERT_TRUE(runLoadingToTheGameScene());
            EXPECT_EQ(checks + 1, serverRequestsOf("user"));
        }
    }
}

TEST_F(QVGatewayTest, GeneralFieldsOfASuccessfulAnswer) {
    // The gold mine, the chat and the credits are expected to change here; the next test covers
    // the player who is still in the tutorial.
    QVLoginUser::shared()->setInTutorial(false);
    // The server time is set 1000 seconds ahead of the device clock, so the offset must come out
    // as 1000. The tolerance of 1 covers a second that passes between this line and the answer.
    const int device = static_cast<int>(platform::Clock::epochSeconds());
    const std::string script =
        R"({"answers":[{"code":0,"fields":{"currenttime":)" + std::to_string(device + 1000) +
        R"(,"credits":50,"credits2":7,"r1":10,"r2":20,"r3":30,"r4":40,"r5":50,"protected":123456,)"
        R"("s":"new-session","im":"hello","u_i":42,"fb_credits":3,"fb_send":4,)"
        R"("chatinfo":{"m":"w","c":5},"wms":{"attacklist":[]},"url":"http://update","force_update":0,"max_v":"2.0"}}]})";
    ASSERT_TRUE(server_.script(script));
    ASSERT_EQ(1, send("chat", "load"));
    const int hudBefore = QVUIManager::shared()->getUpdateCount();
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, recorder_->answers.size());
    EXPECT_NEAR(1000, QVGameWorld::shared()->getServerTimeOffset(), 1);
    // The total is the sum of both kinds, 50 + 7 = 57, while the charged part is kept apart as 7.
    EXPECT_EQ(57, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(7, QVLoginUser::shared()->getChargedCredits());
    // The fields r1 to r5 land in the types 0 to 4, so type 0 holds 10 and type 4 holds 50.
    for (int type = 0; type < 5; ++type) EXPECT_EQ(10 * (type + 1), QVGameWorld::shared()->getResource(type));
    EXPECT_EQ(123456u, QVGameWorld::shared()->getProtected());
    EXPECT_EQ("new-session", QVLoginUser::shared()->getSession());
    ASSERT_EQ(1u, QVIdleMessage::shared()->getMessages().size());
    EXPECT_EQ("hello", QVIdleMessage::shared()->getMessages()[0]);
    EXPECT_EQ(42, QVUnionModel::shared()->getUnionId());
    // The gift counters reach the gold mine (its bubbles: QVGoldMineManagerTest); without a
    // base centre they raise nothing.
    EXPECT_FALSE(QVGoldMineManager::shared()->getIsShowMessage());
    EXPECT_EQ(1, QVChatUI::shared()->getshowType());
    EXPECT_EQ(5, QVChatUI::shared()->getchatNum());
    // An empty attack list still counts as a refresh of the map.
    EXPECT_EQ(1, QVWorldMap::shared()->getRefreshCount());
    // The optional update: the message box with an update and a skip button.
    EXPECT_EQ(1u, QVMsgDlg::shared()->getOpenCount());
    EXPECT_EQ(QVLanguage::shared()->get("version_low", nullptr, "messages"), QVMsgDlg::shared()->getText());
    EXPECT_EQ(QVLanguage::shared()->get("btn_skip", nullptr, "game"), QVMsgDlg::shared()->getButtonText(2));
    resetPopups();
    // setCredits refreshes once, and the general fields once more at the end.
    EXPECT_EQ(hudBefore + 2, QVUIManager::shared()->getUpdateCount());
}

TEST_F(QVGatewayTest, GeneralFieldsOutsideBuildModeAndBeforeTheTutorialEnds) {
    // Mode and tutorial are set together, so the checks below hold for the combination. Of the
    // fields sent, only the stock is taken over, and even the HUD is not refreshed.
    QVModeManager::shared()->setCurrentModeName(3);
    QVLoginUser::shared()->setInTutorial(true);
    ASSERT_TRUE(server_.script(R"({"answers":[{"code":0,"fields":{"credits":50,"r1":10,"protected":9,)"
                               R"("fb_credits":3,"chatinfo":{"m":"w","c":5},"wms":{}}}]})"));
    ASSERT_EQ(1, send("chat", "load"));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(0, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(10, QVGameWorld::shared()->getResource(0));   // the shown base's stock
    EXPECT_EQ(0u, QVGameWorld::shared()->getProtected());
    EXPECT_FALSE(QVGoldMineManager::shared()->getIsShowMessage());
    EXPECT_EQ(0, QVChatUI::shared()->getchatNum());
    EXPECT_EQ(0, QVWorldMap::shared()->getRefreshCount());
    EXPECT_EQ(0, QVUIManager::shared()->getUpdateCount());
}

TEST_F(QVGatewayTest, RefreshAndForcedUpdate) {
    struct Case {
        const char* label;
        const char* act;
        const char* fields;
        bool calledBack;
        int reloads;
        bool sessionApplied;
        bool forcedPopup;
    };
    // A refresh flag reloads the world, skips the remaining fields and still runs the callback;
    // for checkorder the flag is ignored and the session is applied. A forced update goes further
    // and drops the callback as well as the fields.
    const Case cases[] = {
        {"refresh reloads and skips the rest", "load", R"({"refresh":1,"s":"x"})", true, 1, false, false},
        {"refresh to checkorder applies the fields", "checkorder", R"({"refresh":1,"s":"x"})", true, 0, true, false},
        {"forced update drops the request", "load", R"({"url":"http://u","force_update":1,"s":"x"})", false, 0,
         false, true},
    };
    // A reload needs a world shown once: the first loading runs as in a run.
    ASSERT_TRUE(finishFirstLoading());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::clear();
        resetPopups();
        // The session is emptied first, so finding "x" afterwards can only come from this row's
        // answer.
        QVLoginUser::shared()->setSession("");
        const unsigned reloads = QVGameWorld::shared()->getReloadCount();
        const int checks = serverRequestsOf("user");
        ASSERT_TRUE(server_.script(std::string(R"({"answers":[{"code":0,"fields":)") + c.fields + "}]}"));
        const size_t before = recorder_->answers.size();
        ASSERT_EQ(1, send("store", c.act));
        ASSERT_TRUE(tickAndAnswer());
        EXPECT_EQ(c.calledBack ? before + 1 : before, recorder_->answers.size());
        EXPECT_EQ(c.reloads, int(QVGameWorld::shared()->getReloadCount() - reloads));
        EXPECT_EQ(c.sessionApplied ? "x" : "", QVLoginUser::shared()->getSession());
        // The optional update uses the same message box, so an open box is not enough to tell them
        // apart; the text decides.
        const bool forced = QVMsgDlg::shared()->getOpenCount() == 1 &&
                            QVMsgDlg::shared()->getText() ==
                                QVLanguage::shared()->get("version_too_low", nullptr, "messages");
        EXPECT_EQ(c.forcedPopup, forced);
        resetPopups();
        EXPECT_EQ(0u, gateway_->getQueueSize());
        // The reload's loading scene checks the user again and shows the base anew.
        if (c.reloads > 0) {
            // The user check is sent by the loading scene, so the scene has to finish before the
            // requests are counted below.
            ASSERT_TRUE(runLoadingToTheGameScene());
        }
        EXPECT_EQ(checks + c.reloads, serverRequestsOf("user"));
    }
}

TEST_F(QVGatewayTest, AnIdlePlayerIsAskedToReconnect) {
    // 301 seconds without any activity are enough for the popup, which the next tick raises.
    platform::Clock::advance(301);
    tick();
    EXPECT_TRUE(QVRobotDlg::shared()->isTimeOutRun());
    EXPECT_EQ("Reconnect", QVRobotDlg::shared()->getTitle());
    EXPECT_EQ(1, QVRobotDlg::shared()->getShowCount());
    tick();   // already showing: not again
    EXPECT_EQ(1, QVRobotDlg::shared()->getShowCount());

    // A new popup object starts again with a show count of 0. The clock is not set back, so the
    // player is still idle and only the tutorial keeps the popup away.
    QVRobotDlg::purge();
    QVLoginUser::shared()->setInTutorial(true);
    tick();
    EXPECT_EQ(0, QVRobotDlg::shared()->getShowCount());

    // Waiting for an answer counts as activity.
    QVLoginUser::shared()->setInTutorial(false);
    // With the tutorial over the popup would be due again, but the exchange with the server renews
    // the activity time before the last tick looks at it.
    ASSERT_EQ(1, send("chat", "load"));
    ASSERT_TRUE(tickAndAnswer());
    tick();
    EXPECT_EQ(0, QVRobotDlg::shared()->getShowCount());
}

} // namespace
