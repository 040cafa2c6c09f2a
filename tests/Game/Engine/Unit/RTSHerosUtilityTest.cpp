/*
 * Fires a hero's skill while recording and checks the action that the replay manager then holds as
 * pending.
 */
#include <gtest/gtest.h>

#include "Game/QVReplayManager.h"
#include "support/fixtures/RTSHerosUtilityFixture.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

// The game's recorder records the battle.
using RTSHerosUtilityTest = RTSHerosUtilityFixture;

TEST_F(RTSHerosUtilityTest, AFiredSkillIsRecordedForTheReplay) {
    RTSHero* h = hero(20, 500);
    // Switched on before the shot, so that fireSkill finds a running recording.
    QVReplayManager::shared()->setRecording(true);
    const Vec2 aim = onGrid(800, 800);
    ASSERT_TRUE(skills()->fireSkill(h, aim, nullptr));
    EXPECT_EQ(8, QVReplayManager::shared()->getPendingAction());
    EXPECT_EQ(6009, QVReplayManager::shared()->getPendingSkillType());
    // The recorded point is whole: the fraction is cut toward zero, not rounded.
    EXPECT_EQ(static_cast<int>(std::trunc(aim.x)), QVReplayManager::shared()->getPendingX());
    EXPECT_EQ(nullptr, QVReplayManager::shared()->getPendingTarget());
}

} // namespace
