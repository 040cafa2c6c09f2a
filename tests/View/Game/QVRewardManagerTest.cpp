/*
 * Gift lists are fetched and claimed through the reward manager, with recorder objects standing as
 * the callers that receive the answers. The claims check three things together: the answer handed
 * to the caller, the manager's own list and the tip shown. The last test covers answers that the
 * gateway keeps to itself, after which the manager still counts as requesting until a restart or
 * clear() frees it. That test goes through the real loading scenes, because a reload works only on
 * a world that has been shown once.
 */
#include <gtest/gtest.h>

#include "View/UI/QVUIManager.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVRobotDlg.h"
#include "support/GatewayScreens.h"
#include "support/fixtures/QVRewardManagerFixture.h"

using namespace Quarvel;

namespace {

using testsupport::finishFirstLoading;
using testsupport::runLoadingToTheGameScene;

// The list starts as 5, 7, 9. A successful claim takes 7 out of the manager's copy without a new
// fetch, and the later fetch confirms that the server agrees.
TEST_F(QVRewardManagerTest, ClaimingOneGiftRemovesOnlyThatOne) {
    fetchGifts();
    QVRewardManager::shared()->reward(QVRewardManager::CLAIM_ONE, 7, other_, &testsupport::AnswerRecorder::onAnswer);
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, other_->answers.size());
    EXPECT_EQ(1, other_->last()->getInteger("type"));
    EXPECT_EQ(7, other_->last()->getInteger("gid"));
    EXPECT_EQ("5,9", giftIds()) << "the others stay in their order";
    ASSERT_EQ(1u, QVUIManager::shared()->getShownTips().size());
    EXPECT_EQ(std::make_pair(std::string("Reward received"), 1003), QVUIManager::shared()->getShownTips()[0]);

    fetchGifts();
    EXPECT_EQ("5,9", giftIds()) << "the server dropped it too";

    // A gift the server no longer holds: its error reaches the caller, the list stays.
    QVRewardManager::shared()->reward(QVRewardManager::CLAIM_ONE, 7, other_, &testsupport::AnswerRecorder::onAnswer);
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(2u, other_->answers.size());
    EXPECT_EQ(1, other_->last()->getInteger("code"));
    EXPECT_EQ("5,9", giftIds());
    // The failed claim shows no reward tip, so the count stays at the one from the first claim.
    EXPECT_EQ(1u, QVUIManager::shared()->getShownTips().size());
}

TEST_F(QVRewardManagerTest, ClaimingAllDropsTheList) {
    fetchGifts();
    QVRewardManager::shared()->reward(QVRewardManager::CLAIM_ALL, 0, other_, &testsupport::AnswerRecorder::onAnswer);
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, other_->answers.size());
    EXPECT_EQ(2, other_->last()->getInteger("type"));
    ASSERT_NE(nullptr, other_->last()->getItem("res"));
    // One result for each of the three gifts that were waiting.
    EXPECT_EQ(3, other_->last()->getItem("res")->count());
    // After claiming everything the manager holds no list at all instead of an empty one, so
    // callers must expect null here; the count still reads 0.
    EXPECT_EQ(nullptr, QVRewardManager::shared()->getGiftsData());
    EXPECT_EQ(0, QVRewardManager::shared()->getGiftsCount());
    ASSERT_EQ(1u, QVUIManager::shared()->getShownTips().size());
    EXPECT_EQ("Reward received", QVUIManager::shared()->getShownTips()[0].first);

    fetchGifts();
    EXPECT_EQ("", giftIds());
}

TEST_F(QVRewardManagerTest, ARequestGoesOutAgainAfterARestartOrAClear) {
    struct Case {
        const char* label;
        int code;        // an answer code that the gateway handles itself
        const char* how; // "at once": the gateway reloads; "popup": the player presses the popup's
                         // button; "robot": the reconnect button; "clear": only clear() frees it
    };
    const Case cases[] = {
        {"reload at once", 38, "at once"},
        {"fatal error popup", 7, "popup"},
        {"session lost", 16, "robot"},
        {"silent code", 100000, "clear"},
    };
    // A reload needs a world shown once: the first loading runs as in a run, and the gifts
    // wait for the player it signed in.
    ASSERT_TRUE(finishFirstLoading());
    const std::string player = std::to_string(QVLoginUser::shared()->getUserId());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The gifts are seeded again in every round, for the player who signed in during the first
        // loading, so the final fetch has the same three to return.
        ASSERT_TRUE(server_.seedGifts(R"({"userid":)" + player + R"(,"gifts":[{"id":5,"t":1,"c":10},)"
                                      R"({"id":7,"t":2,"c":20},{"id":9,"t":10,"c":1}]})"));
        // Popups and an unfinished request from the previous round live in these shared objects.
        // Dropping them lets each code start from a clean screen and an idle manager.
        QVRewardManager::purge();
        QVUIFacade::clear();
        QVRobotDlg::purge();
        QVDialogManager::purge();
        QVMsgDlg::purge();
        QVFatalErrorManager::purge();
        QVUILayers::purge();
        QVGlobals::shared()->halted = false;
        // Reloads, requests and answers add up over the rounds, so each round compares against
        // counts taken at its start.
        const unsigned reloads = QVGameWorld::shared()->getReloadCount();
        const int before = giftRequests();
        ASSERT_TRUE(server_.script("{\"answers\":[{\"match\":\"gift_get\",\"code\":" + std::to_string(c.code) + "}]}"));
        // The manager has to be fetched after the purge above, which discards the earlier object.
        QVRewardManager* rewards = QVRewardManager::shared();
        const size_t answers = recorder_->answers.size();
        rewards->getRewardInfo(recorder_, &testsupport::AnswerRecorder::onAnswer);
        ASSERT_TRUE(tickAndAnswer());
        // The caller hears nothing of this answer, so it cannot tell by itself that the request is
        // over.
        EXPECT_EQ(answers, recorder_->answers.size()) << "the gateway kept the answer to itself";

        const std::string how = c.how;
        if (how == "popup") {
            ASSERT_TRUE(QVFatalErrorManager::shared()->inDisplay());
            QVMsgDlg::shared()->answer(2);   // the popup's reconnect button
        } else if (how == "robot") {
            ASSERT_TRUE(QVRobotDlg::shared()->isRunning());
            QVRobotDlg::shared()->pressButton();
        } else if (how == "clear") {
            // A silent code brings neither a popup nor a reload, so the request stays open and
            // would block the next one until clear() is called.
            EXPECT_TRUE(rewards->isRequesting()) << "no restart came";
            rewards->clear();
        }
        // Three of the ways out go through exactly one reload; clear() frees the manager without
        // any.
        EXPECT_EQ(how == "clear" ? 0u : 1u, QVGameWorld::shared()->getReloadCount() - reloads);
        EXPECT_FALSE(rewards->isRequesting());
        if (how != "clear") {
            // The restart's loading scene checks the user again and shows the base anew.
            const int checks = serverRequestsOf("user");
            // The reload has only been started at this point; the loading must finish before gifts
            // can be requested again.
            ASSERT_TRUE(runLoadingToTheGameScene());
            EXPECT_EQ(checks + 1, serverRequestsOf("user"));
        }

        rewards->getRewardInfo(recorder_, &testsupport::AnswerRecorder::onAnswer);
        ASSERT_TRUE(tickAndAnswer());
        // Two requests went out in this round, the swallowed one and this one, but only the second
        // reached the recorder.
        EXPECT_EQ(before + 2, giftRequests());
        EXPECT_EQ(answers + 1, recorder_->answers.size());
        EXPECT_EQ("5,7,9", giftIds());
    }
}

} // namespace
