/*
 * Checks how the reward manager fetches gifts, refuses a request while another is open, drops an
 * answer that comes after clear(), and credits reward lists to the base. The request tests queue a
 * request and then call tickAndAnswer(), while an AnswerRecorder notes the callbacks that reach
 * it. The crediting test makes no request: it passes decoded lists straight to the manager and
 * reads the stores of QVGameWorld.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVRewardManagerFixture.h"

using namespace Quarvel;

namespace {

// One open request blocks the other kinds too: both a second getRewardInfo() and a claim through
// reward() are refused, so the queue stays at 1.
TEST_F(QVRewardManagerTest, ASecondRequestWhileOneIsUnansweredSendsNothing) {
    QVRewardManager* rewards = QVRewardManager::shared();
    EXPECT_EQ(0, rewards->getGiftsCount());
    // An index past the end gives null, here with no gifts and below with index 3 of three gifts.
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
    // Comes last because sent is read out of this list and is not released on its own.
    requests->release();
}

// The clear falls between queueing and answering. The exchange still runs to its end, but its
// answer neither calls the recorder nor fills the gifts.
TEST_F(QVRewardManagerTest, ALateAnswerAfterAClearReachesNobody) {
    QVRewardManager* rewards = QVRewardManager::shared();
    rewards->getRewardInfo(recorder_, &testsupport::AnswerRecorder::onAnswer);
    rewards->clear();
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_TRUE(recorder_->answers.empty());
    EXPECT_EQ(0, rewards->getGiftsCount());
    EXPECT_FALSE(rewards->isRequesting());
}

// From 1000 on, the texts count whole thousands, rounded down, while the credit stays exact: 2500
// reads "2k" but adds 2500. A kind without a name still gives its number, which is why one text
// begins with a space.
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
            // Set again for each row, so the expected totals are 1000 plus that row's gain: the
            // first row must end at 1500, 1000 and 3500.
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

    // The last row gains nothing, so metal still stands at 1000 here. A row that gains metal, if
    // added at the end, would break the check below.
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
    // A null unit is ignored: the count stays at 1 after two calls.
    rewards->addUnit(nullptr);
    unit->release();
    rewards->setUnitMode(2);
    ASSERT_NE(nullptr, rewards->getRewardUnits());
    EXPECT_EQ(1, rewards->getRewardUnits()->count());
    rewards->clear();
    EXPECT_EQ(0, rewards->getUnitMode());
    // After clear() the list is null, not empty, so a caller has to test it before calling
    // count().
    EXPECT_EQ(nullptr, rewards->getRewardUnits());
    EXPECT_EQ(0, rewards->getGiftsCount());
    EXPECT_FALSE(rewards->isRequesting());
}

} // namespace
