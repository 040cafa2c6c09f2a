#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVFatalErrorManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVRewardManager.h"
#include "View/UI/QVUIManager.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVRobotDlg.h"
#include "support/GatewayWorld.h"
#include "support/LanguageFile.h"

using namespace Quarvel;

namespace {

const char* const kLanguage =
    "\"type\",\"bundle\",\"key\",\"en\",\"zh-CN\"\n"
    "\"string\",\"game\",\"metal_label\",\"Metal\",\"\"\n"
    "\"string\",\"game\",\"oil_label\",\"Oil\",\"\"\n"
    "\"string\",\"game\",\"uranium_label\",\"Uranium\",\"\"\n"
    "\"string\",\"game\",\"bc_name2\",\"Badge\",\"\"\n"
    "\"string\",\"game\",\"receive_reward\",\"Reward received\",\"\"\n";

// The player 7 with gifts 5, 7 and 9 waiting on the loopback server.
class QVRewardManagerTest : public testsupport::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        QVRewardManager::purge();
        useLanguage(kLanguage);
        signInPlayer7();
        ASSERT_TRUE(server_.seedGifts(R"({"userid":7,"gifts":[{"id":5,"t":1,"c":10},{"id":7,"t":2,"c":20},)"
                                      R"({"id":9,"t":10,"c":1}]})"));
        other_ = new testsupport::AnswerRecorder();
    }
    void TearDown() override {
        other_->release();
        QVGateway::purge();
        QVRewardManager::purge();
        GatewayTest::TearDown();
    }
    // The gift requests the server has seen.
    int giftRequests() { return serverRequestsOf("gift"); }
    // The ids of the gift list, in order.
    static std::string giftIds() {
        std::string ids;
        QVRewardManager* rewards = QVRewardManager::shared();
        for (int i = 0; i < rewards->getGiftsCount(); ++i) {
            if (i > 0) ids += ",";
            ids += std::to_string(rewards->getGiftByIndex(i)->getInteger("id"));
        }
        return ids;
    }
    void fetchGifts() {
        QVRewardManager::shared()->getRewardInfo(recorder_, &testsupport::AnswerRecorder::onAnswer);
        ASSERT_TRUE(tickAndAnswer());
    }

    testsupport::AnswerRecorder* other_ = nullptr;
};

TEST_F(QVRewardManagerTest, ASecondRequestWhileOneIsUnansweredSendsNothing) {
    QVRewardManager* rewards = QVRewardManager::shared();
    EXPECT_EQ(0, rewards->getGiftsCount());
    EXPECT_EQ(nullptr, rewards->getGiftByIndex(0));
    rewards->getRewardInfo(recorder_, &testsupport::AnswerRecorder::onAnswer);
    rewards->getRewardInfo(other_, &testsupport::AnswerRecorder::onAnswer);
    rewards->reward(QVRewardManager::CLAIM_ONE, 5, other_, &testsupport::AnswerRecorder::onAnswer);
    EXPECT_EQ(1u, gateway_->getQueueSize());
    EXPECT_TRUE(rewards->isRequesting());
    ASSERT_TRUE(tickAndAnswer());
    tick();   // nothing else is queued
    EXPECT_EQ(1u, recorder_->answers.size());
    EXPECT_TRUE(other_->answers.empty()) << "the refused callers are never called back";
    EXPECT_EQ(1, giftRequests());
    EXPECT_FALSE(rewards->isRequesting());
    EXPECT_EQ("5,7,9", giftIds());
    EXPECT_EQ(nullptr, rewards->getGiftByIndex(3));

    QVData* requests = serverRequests();
    ASSERT_NE(nullptr, requests);
    QVData* sent = requests->getItem(requests->count() - 1);
    EXPECT_TRUE(sent->getBoolean("signature_ok"));
    EXPECT_EQ("get", std::string(sent->getItem("fields")->getString("act")));
    EXPECT_EQ(7, sent->getItem("fields")->getInteger("userid"));
    EXPECT_EQ(8, sent->getItem("fields")->getInteger("baseid"));
    requests->release();
}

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
    EXPECT_EQ(1u, QVUIManager::shared()->getShownTips().size());
}

TEST_F(QVRewardManagerTest, ClaimingAllDropsTheList) {
    fetchGifts();
    QVRewardManager::shared()->reward(QVRewardManager::CLAIM_ALL, 0, other_, &testsupport::AnswerRecorder::onAnswer);
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, other_->answers.size());
    EXPECT_EQ(2, other_->last()->getInteger("type"));
    ASSERT_NE(nullptr, other_->last()->getItem("res"));
    EXPECT_EQ(3, other_->last()->getItem("res")->count());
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
        ASSERT_TRUE(server_.seedGifts(R"({"userid":)" + player + R"(,"gifts":[{"id":5,"t":1,"c":10},)"
                                      R"({"id":7,"t":2,"c":20},{"id":9,"t":10,"c":1}]})"));
        QVRewardManager::purge();
        QVUIFacade::clear();
        QVRobotDlg::purge();
        QVDialogManager::purge();
        QVMsgDlg::purge();
        QVFatalErrorManager::purge();
        QVUILayers::purge();
        QVGlobals::shared()->halted = false;
        const unsigned reloads = QVGameWorld::shared()->getReloadCount();
        const int before = giftRequests();
        ASSERT_TRUE(server_.script("{\"answers\":[{\"match\":\"gift_get\",\"code\":" + std::to_string(c.code) + "}]}"));
        QVRewardManager* rewards = QVRewardManager::shared();
        const size_t answers = recorder_->answers.size();
        rewards->getRewardInfo(recorder_, &testsupport::AnswerRecorder::onAnswer);
        ASSERT_TRUE(tickAndAnswer());
        EXPECT_EQ(answers, recorder_->answers.size()) << "the gateway kept the answer to itself";

        const std::string how = c.how;
        if (how == "popup") {
            ASSERT_TRUE(QVFatalErrorManager::shared()->inDisplay());
            QVMsgDlg::shared()->answer(2);   // the popup's reconnect button
        } else if (how == "robot") {
            ASSERT_TRUE(QVRobotDlg::shared()->isRunning());
            QVRobotDlg::shared()->pressButton();
        } else if (how == "clear") {
            EXPECT_TRUE(rewards->isRequesting()) << "no restart came";
            rewards->clear();
        }
        EXPECT_EQ(how == "clear" ? 0u : 1u, QVGameWorld::shared()->getReloadCount() - reloads);
        EXPECT_FALSE(rewards->isRequesting());
        if (how != "clear") {
            // The restart's loading scene checks the user again and shows the base anew.
            const int checks = serverRequestsOf("user");
            ASSERT_TRUE(runLoadingToTheGameScene());
            EXPECT_EQ(checks + 1, serverRequestsOf("user"));
        }

        rewards->getRewardInfo(recorder_, &testsupport::AnswerRecorder::onAnswer);
        ASSERT_TRUE(tickAndAnswer());
        EXPECT_EQ(before + 2, giftRequests());
        EXPECT_EQ(answers + 1, recorder_->answers.size());
        EXPECT_EQ("5,7,9", giftIds());
    }
}

TEST_F(QVRewardManagerTest, ALateAnswerAfterAClearReachesNobody) {
    QVRewardManager* rewards = QVRewardManager::shared();
    rewards->getRewardInfo(recorder_, &testsupport::AnswerRecorder::onAnswer);
    rewards->clear();
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_TRUE(recorder_->answers.empty());
    EXPECT_EQ(0, rewards->getGiftsCount());
    EXPECT_FALSE(rewards->isRequesting());
}

TEST_F(QVRewardManagerTest, RewardTextsAndCredits) {
    struct Case {
        const char* label;
        const char* list;   // null for no list
        const char* text;
        int metal, oil, uranium;   // what the base gains
    };
    const Case cases[] = {
        {"metal and uranium", R"([{"t":0,"num":500},{"t":2,"num":2500}])", "Metal X 500,Uranium X 2k", 500, 0, 2500},
        {"999 stays whole", R"([{"t":1,"num":999}])", "Oil X 999", 0, 999, 0},
        {"1000 is 1k", R"([{"t":1,"num":1000}])", "Oil X 1k", 0, 1000, 0},
        {"the named item is not credited", R"([{"t":6,"num":3}])", "Badge X 3", 0, 0, 0},
        {"other kinds are unnamed and not credited", R"([{"t":4,"num":5},{"t":9,"num":1200}])", " X 5, X 1k", 0, 0, 0},
        {"an empty list", "[]", "", 0, 0, 0},
        {"no list", nullptr, "", 0, 0, 0},
    };
    QVGameWorld* world = QVGameWorld::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Full stores: the rewards go beyond their capacity.
        for (int type = 0; type < 3; ++type) {
            world->setCapacity(type, 1000);
            world->setResurce(type, 1000);
        }
        QVData* list = c.list ? QVJson::decode(c.list) : nullptr;
        EXPECT_EQ(c.text, QVRewardManager::shared()->addRewards(list));
        if (list) list->release();
        EXPECT_EQ(1000 + c.metal, world->getResource(0));
        EXPECT_EQ(1000 + c.oil, world->getResource(1));
        EXPECT_EQ(1000 + c.uranium, world->getResource(2));
    }

    QVData* item = QVJson::decode(R"({"t":0,"num":700})");
    EXPECT_EQ("Metal X 700", QVRewardManager::shared()->getOneItemInfo(item));
    item->release();
    EXPECT_EQ(1000, world->getResource(0)) << "describing one item credits nothing";
}

TEST_F(QVRewardManagerTest, ClearEmptiesTheManager) {
    fetchGifts();
    QVRewardManager* rewards = QVRewardManager::shared();
    QVData* unit = QVJson::decode(R"({"t":302})");
    rewards->addUnit(unit);
    rewards->addUnit(nullptr);
    unit->release();
    rewards->setUnitMode(2);
    ASSERT_NE(nullptr, rewards->getRewardUnits());
    EXPECT_EQ(1, rewards->getRewardUnits()->count());
    rewards->clear();
    EXPECT_EQ(0, rewards->getUnitMode());
    EXPECT_EQ(nullptr, rewards->getRewardUnits());
    EXPECT_EQ(0, rewards->getGiftsCount());
    EXPECT_FALSE(rewards->isRequesting());
}

} // namespace
