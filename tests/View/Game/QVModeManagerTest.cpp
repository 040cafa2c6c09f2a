// Mode switches and the autosave on the virtual clock. Saves are queued with the gateway
// and answered by hand, so that each second shows exactly what the manager decided.
#include <gtest/gtest.h>

#include "View/Core/QVLoadingSwitch.h"
#include "support/fixtures/QVModeManagerFixture.h"

namespace {

TEST_F(QVModeManagerTest, ASwitchDuringAnUnansweredSaveWaitsForASuccessfulAnswer) {
    change();
    ASSERT_TRUE(second(kNone));
    EXPECT_FALSE(modes()->isIdle());

    modes()->switchTo(2, 9, 10);
    EXPECT_NE(nullptr, QVLoadingSwitch::shared()->getParent()) << "the curtain closes over the held switch";
    modes()->switchTo(3, 11, 12);   // the last one asked for wins
    EXPECT_EQ(3, modes()->getDeferredMode());
    EXPECT_EQ(1, modes()->getCurrentModeName());

    answerSave(false);
    second(kNone);
    EXPECT_EQ(0, modes()->getLoadingMode()) << "a failed answer keeps the switch held";
    EXPECT_EQ(3, modes()->getDeferredMode());

    ASSERT_TRUE(second(kNone)) << "the retry after the failure";
    answerSave(true);
    EXPECT_EQ(3, modes()->getDeferredMode()) << "the switch waits for the tick";
    second(kNone);
    EXPECT_EQ(0, modes()->getDeferredMode());
    EXPECT_EQ(3, modes()->getLoadingMode());
    ASSERT_NE(nullptr, head());
    EXPECT_EQ("load", head()->act);
    EXPECT_EQ(11, head()->data->getInteger("userid"));
    EXPECT_EQ(12, head()->data->getInteger("baseid"));
    EXPECT_STREQ("attack", head()->data->getString("type"));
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

// The popup of the failed saves is the screens' (the other rules are tests of the game's
// own, in tests/Game/QVModeManagerTest.cpp).
INSTANTIATE_TEST_SUITE_P(
    Rules, QVAutosaveTest,
    ::testing::Values(
        // After n failures the next attempt waits 2^n s; the tick after the fourth failure
        // brings the popup.
        AutosaveCase{"backoff", 2, 1, kFail, -1, {1, 3, 7, 15}, true}),
    [](const ::testing::TestParamInfo<AutosaveCase>& info) { return std::string(info.param.name); });

} // namespace
