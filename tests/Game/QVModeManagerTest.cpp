// Mode switches and the autosave on the virtual clock. Saves are queued with the gateway
// and answered by hand, so that each second shows exactly what the manager decided.
#include <gtest/gtest.h>

#include "support/fixtures/QVModeManagerFixture.h"

namespace {

TEST_F(QVModeManagerTest, ASwitchToTheCurrentModeDoesNothingButAReplayReloads) {
    modes()->switchTo(1, 0, 0);
    EXPECT_FALSE(modes()->isLoading());
    EXPECT_EQ(0u, QVGateway::shared()->getQueueSize());
    EXPECT_EQ(0, modes()->getPreviousMode());

    modes()->setCurrentMode(4);
    QVReplayManager::shared()->setReplaying(true);
    modes()->switchTo(4, 0, 0);
    EXPECT_EQ(4, modes()->getPreviousMode());
    EXPECT_FALSE(QVReplayManager::shared()->isReplaying()) << "the recording is started again";
}

TEST_F(QVModeManagerTest, FromViewToAttackTheLoadedBaseStaysAndTheAttackStarts) {
    modes()->setCurrentMode(2);
    modes()->switchTo(3, 9, 10);
    EXPECT_EQ(3, modes()->getCurrentModeName());
    EXPECT_EQ(2, modes()->getPreviousMode());
    EXPECT_EQ(0, modes()->getLoadingMode());
    EXPECT_FALSE(modes()->isLoading());
    EXPECT_EQ(0u, QVGateway::shared()->getQueueSize()) << "no base load";
    EXPECT_TRUE(QVAttack::shared()->isStarted());
}

TEST_F(QVModeManagerTest, AnAttackOnAPlayerLoadsTheTargetsBase) {
    QVData* record = QVJson::decode(R"({"u": 9, "id": 10, "bt": 1, "l": 12, "ld": 4})");
    QVBaseObject* target = new QVBaseObject(record);
    QVAttack::shared()->setTarget(target);
    target->release();
    record->release();
    modes()->onAttackPlayer(3);
    EXPECT_TRUE(modes()->isLoading());
    EXPECT_EQ(3, modes()->getLoadingMode());
    EXPECT_EQ(1, modes()->getCurrentModeName()) << "the mode changes with the answer";
    ASSERT_NE(nullptr, head());
    EXPECT_EQ(9, head()->data->getInteger("userid"));
    EXPECT_EQ(10, head()->data->getInteger("baseid"));
    EXPECT_EQ(1, head()->data->getInteger("bt"));

    // Home again: the target is forgotten.
    QVGateway::shared()->clear();
    modes()->setLoading(false);
    modes()->setCurrentMode(3);
    modes()->switchTo(1, 0, 0);
    EXPECT_EQ(nullptr, QVAttack::shared()->getTarget());
}

// The server closing a battle acknowledges its save whatever the code; no later save of
// that battle goes out.
TEST_F(QVModeManagerTest, ABattleClosedByTheServerSavesNoMore) {
    modes()->setCurrentMode(3);
    change();
    ASSERT_TRUE(second(kNone));
    QVGateway::shared()->clear();
    QVData* reply = QVJson::decode(R"({"code": 3, "over": 1, "type": "attack", "basesaveid": 9})");
    QVModeManager::getMode(3)->onBaseSaved(reply);
    reply->release();
    EXPECT_TRUE(QVAttack::shared()->isOver());
    EXPECT_TRUE(modes()->isIdle());
    EXPECT_EQ(0, modes()->getFailures());
    EXPECT_EQ(9, modes()->getBaseSaveId());
    change();
    EXPECT_TRUE(sendsOver(10, kOk).empty());
}

TEST_P(QVAutosaveTest, SendsAtTheSecondsOfTheRules) {
    const AutosaveCase& c = GetParam();
    useSaveDelay(c.saveDelay);
    modes()->setCurrentMode(c.mode);
    change();
    std::vector<int> sends;
    // The popup halts the game; its reload starts it anew.
    for (int i = 0; i < 24 && !QVGlobals::shared()->halted; ++i) {
        if (c.changeAfterAck >= 0 && sends.size() == 1 && now_ == sends[0] + c.changeAfterAck) change();
        if (second(c.answer)) sends.push_back(now_);
    }
    EXPECT_EQ(c.sends, sends);
    EXPECT_EQ(c.popup, QVGlobals::shared()->halted);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, QVAutosaveTest,
    ::testing::Values(
        // The first change after a quiet period goes on the next tick; a change 3 s after
        // the acknowledgement goes 5 s after it, not "savedelay" after the send.
        AutosaveCase{"delay10", 10, 1, kOk, 3, {1, 6}, false},
        // Without "savedelay" changes go at most every 2 s.
        AutosaveCase{"default2", 0, 1, kOk, 1, {1, 3}, false},
        // A battle's failed save is retried every 5 s and never brings the popup.
        AutosaveCase{"attack", 2, 3, kFail, -1, {1, 6, 11, 16, 21}, false},
        // A view never saves.
        AutosaveCase{"view", 2, 2, kOk, 1, {}, false}),
    [](const ::testing::TestParamInfo<AutosaveCase>& info) { return std::string(info.param.name); });

} // namespace
