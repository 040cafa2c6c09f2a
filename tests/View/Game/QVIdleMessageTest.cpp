/*
 * Checks the queue of idle texts, which a tick per second drains into the tips of the UI manager.
 * The first test drives it through QVUIManager::tick, the second through the queue's own tick, so
 * both the wiring and the count are covered. Both singletons are purged around each test, because
 * queue, count and shown tips would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/QVIdleMessage.h"
#include "View/UI/QVUIManager.h"

using namespace Quarvel;

namespace {

class QVIdleMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        QVIdleMessage::purge();
        QVUIManager::purge();
    }
    void TearDown() override {
        QVIdleMessage::purge();
        QVUIManager::purge();
    }
};

TEST_F(QVIdleMessageTest, TheOnceASecondTickShowsOneTextEveryThirtySeconds) {
    QVIdleMessage::shared()->addMessage("first");
    QVIdleMessage::shared()->addMessage("second");
    QVUIManager* ui = QVUIManager::shared();
    // 29 ticks leave the count one short of 30, so the single tick below is the one that shows the
    // text.
    for (int second = 1; second <= 29; ++second) ui->tick(1.0f);
    EXPECT_TRUE(ui->getShownTips().empty());
    ui->tick(1.0f);
    ASSERT_EQ(1u, ui->getShownTips().size());
    EXPECT_EQ(std::make_pair(std::string("first"), 1004), ui->getShownTips()[0]);
    for (int second = 1; second <= 30; ++second) ui->tick(1.0f);
    ASSERT_EQ(2u, ui->getShownTips().size());
    EXPECT_EQ("second", ui->getShownTips()[1].first);
    EXPECT_TRUE(QVIdleMessage::shared()->getMessages().empty()) << "the queue drains";
    for (int second = 1; second <= 30; ++second) ui->tick(1.0f);
    EXPECT_EQ(2u, ui->getShownTips().size()) << "an empty queue shows nothing";
}

TEST_F(QVIdleMessageTest, ClearEmptiesTheQueueAndRestartsTheCount) {
    QVIdleMessage* idle = QVIdleMessage::shared();
    idle->addMessage("gone");
    // One more tick would show a text. Had clear() kept the count, the single tick after
    // addMessage would show "next" at once.
    for (int i = 0; i < 29; ++i) idle->tick();
    idle->clear();
    EXPECT_TRUE(idle->getMessages().empty());
    idle->addMessage("next");
    idle->tick();
    EXPECT_TRUE(QVUIManager::shared()->getShownTips().empty()) << "the count starts again";
    for (int i = 0; i < 29; ++i) idle->tick();
    ASSERT_EQ(1u, QVUIManager::shared()->getShownTips().size());
    EXPECT_EQ("next", QVUIManager::shared()->getShownTips()[0].first);
}

} // namespace
