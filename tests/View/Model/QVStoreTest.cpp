/*
 * Buys items through QVStore and checks when a purchase goes through and what it leaves behind. An
 * accepted purchase runs the callback made by counting(), which the tests follow through calls_
 * and the last cost; the credits, the request sent ahead of the save and the analytics record are
 * checked beside it. A refused one must leave all of that alone and show a message or a tip
 * instead.
 */
#include <gtest/gtest.h>

#include "View/UI/QVUIManager.h"
#include "View/Dlg/QVMsgDlg.h"
#include "support/fixtures/QVStoreFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVStoreTest, CreditsEqualToTheCostPayAndOneShortOpenTheGetCreditsMessage) {
    // The two amounts add up to 30 credits, so a cost of 31 is one short and a cost of 30 takes
    // the last one.
    QVLoginUser::shared()->setCredits(10, 20);
    const unsigned saves = QVGameWorld::shared()->getSaveNowCount();
    QVStore::shared()->purchase("BHEROT", 31, nullptr, target(), counting());
    EXPECT_EQ(0, calls_);
    EXPECT_EQ(0, QVPreSaveRequest::shared()->getCount());
    EXPECT_EQ(30, QVLoginUser::shared()->getCredits());
    EXPECT_NE(nullptr, QVMsgDlg::shared()->getParent());

    QVStore::shared()->purchase("BHEROT", 30, nullptr, target(), counting());
    EXPECT_EQ(1, calls_);
    EXPECT_EQ(30, lastCost_);
    EXPECT_EQ(nullptr, lastRecord_);
    EXPECT_EQ(0, QVLoginUser::shared()->getCredits());
    ASSERT_EQ(1, QVPreSaveRequest::shared()->getCount());
    EXPECT_STREQ("BHEROT", request()->getString("code"));
    EXPECT_EQ(30u, request()->getUInteger("cost"));
    // The count was read before the refused purchase, so one more save also proves that the
    // refusal did not save.
    EXPECT_EQ(saves + 1, QVGameWorld::shared()->getSaveNowCount());
    ASSERT_EQ(1u, platform::AnalyticsSdk::shared().itemPurchases().size());
    EXPECT_EQ("BHEROT", platform::AnalyticsSdk::shared().itemPurchases()[0].item);
}

TEST_F(QVStoreTest, ACoolDownUntilNowAllowsThePurchaseAndOneSecondLaterBlocksIt) {
    // The store compares with the server's time, so the offset is added to the local clock.
    const int now = QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset();
    // The test clock stands still: now allows, one second later blocks.
    for (int later : {0, 1}) {
        QVData* cooldowns = data("{\"BR12\": {\"cd\": " + std::to_string(now + later) + "}}");
        QVStore::shared()->setup(cooldowns, nullptr);
        cooldowns->release();
        QVStore::shared()->purchase("BR12", 100, nullptr, target(), counting());
    }
    // One call for two purchases: the end time equal to now let the first through, and the one a
    // second later stopped the second.
    EXPECT_EQ(1, calls_);
    ASSERT_FALSE(QVUIManager::shared()->getShownTips().empty());
    EXPECT_EQ(1003, QVUIManager::shared()->getShownTips().back().second);
    EXPECT_EQ(1, QVPreSaveRequest::shared()->getCount());
}

TEST_F(QVStoreTest, ResourcePacksShowTheTipOfTheirResource) {
    const struct {
        const char* code;
        size_t tips;
    } cases[] = {{"BR23", 1}, {"BR31", 1}, {"CREDITS_PICKAX", 0}};
    for (const auto& c : cases) {
        // Tips add up in the manager, so they are cleared to count those of one case.
        QVUIManager::shared()->clear();
        QVStore::shared()->marketPurchase(c.code, 0, nullptr, target(), counting());
        EXPECT_EQ(c.tips, QVUIManager::shared()->getShownTips().size()) << c.code;
        if (c.tips) {
            EXPECT_EQ(1002, QVUIManager::shared()->getShownTips()[0].second) << c.code;
        }
    }
    // A negative cost must not reach the callback: the count stays at the 3 of the cases above,
    // whose cost of 0 was accepted.
    QVStore::shared()->marketPurchase("BR23", -1, nullptr, target(), counting());
    EXPECT_EQ(3, calls_);
}

} // namespace
