/*
 * Checks the queue of start-up steps, which moves on only when advanceTime is called. A step
 * reports its end through a notification, the manager then has no current step, and the next frame
 * starts the following one or posts completion. The last test drives an update step directly,
 * without the queue, to check when it asks the platform again.
 */
#include "Game/QVInitManager.h"

#include "support/fixtures/QVInitManagerFixture.h"

namespace Quarvel {
namespace {

TEST_F(QVInitManagerTest, AnEmptyQueueCompletesAtOnce) {
    NotificationCount complete(QVInitManager::COMPLETE);
    QVInitManager::shared()->start();
    // start() alone posts nothing even with no steps; completion comes with the first frame after
    // it.
    EXPECT_EQ(0, complete.count);
    QVInitManager::shared()->advanceTime(0.025f);
    EXPECT_EQ(1, complete.count);
}

TEST_F(QVInitManagerTest, StepsRunInTurnAndAFinishCountsOnce) {
    NotificationCount over(QVInitAction::STEP_OVER);
    NotificationCount complete(QVInitManager::COMPLETE);
    ManualStep* first = new ManualStep();
    ManualStep* second = new ManualStep();
    QVInitManager* steps = QVInitManager::shared();
    steps->addInitAction(first);
    steps->addInitAction(second);
    steps->start();
    EXPECT_EQ(1, first->excuted);
    // This second reference is why first is released twice at the end and second only once.
    first->retain();   // looked at after the queue lets it go
    first->finish();
    first->finish();
    EXPECT_EQ(1, over.count) << "a second finish posts nothing";
    EXPECT_EQ(nullptr, steps->getCurrent());
    EXPECT_EQ(0, second->excuted) << "the next step starts on the next frame";
    steps->advanceTime(0.025f);
    EXPECT_EQ(1, second->excuted);
    second->finish();
    steps->advanceTime(0.025f);
    EXPECT_EQ(1, complete.count);
    first->release();
    first->release();
    second->release();
}

TEST_F(QVInitManagerTest, AnUpdateAnswerOtherThanZeroWaitsAndAsksAgainEverySecond) {
    QVPlatform::shared()->init();
    NotificationCount over(QVInitAction::STEP_OVER);
    QVUpdateInit* step = QVUpdateInit::create();
    QVData* update = new QVData(QVData::DATA_TYPE_OBJECT);
    update->set("r", 1);
    step->checkAppUpdate(update);   // the platform takes the player to the update
    update->release();
    EXPECT_FALSE(step->isFinished());
    EXPECT_FALSE(step->isWaiting());
    // Four quarters add up to exactly 1.0, as 0.25 is exact in binary, and the step still holds.
    // The fifth call, at 1.25, makes it ask again.
    for (int i = 0; i < 4; ++i) step->advanceTime(0.25f);
    EXPECT_FALSE(step->isFinished()) << "a second has not passed";
    step->advanceTime(0.25f);
    EXPECT_TRUE(step->isFinished()) << "asked again: the channel has no update";
    EXPECT_EQ(1, over.count);

    // Without an answer (no channel chosen) the step waits and does not ask again.
    QVPlatform::shared()->clear();
    QVUpdateInit* unanswered = QVUpdateInit::create();
    unanswered->excute();
    // Twelve quarters are three seconds, well past the one-second repeat above, yet the step is
    // still waiting.
    for (int i = 0; i < 12; ++i) unanswered->advanceTime(0.25f);
    EXPECT_TRUE(unanswered->isWaiting());
    EXPECT_FALSE(unanswered->isFinished());
}

} // namespace
} // namespace Quarvel
