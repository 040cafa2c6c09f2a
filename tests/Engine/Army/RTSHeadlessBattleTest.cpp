/*
 * Runs complete scripted battles and checks that their course depends only on the seed and the
 * inputs, and that they end within the battle's own limits. Both tests go through play(), which
 * runs one battle, adds to the result what only the live battle can tell, and takes the battle
 * down again. Results are therefore plain values that can be compared after their battle is gone.
 */
#include <gtest/gtest.h>

#include "Engine/Effect/QVEffects.h"
#include "Foundation/QVMovieClip.h"
#include "support/HeadlessBattle.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using testsupport::HeadlessBattle;

namespace {

// A whole battle of the fixture data set, played headless from start to end.
class RTSHeadlessBattleTest : public testsupport::PlatformTest {
protected:
    static HeadlessBattle::Result play(int seed) {
        HeadlessBattle battle(seed);
        battle.setUp();
        HeadlessBattle::Result result = battle.run(HeadlessBattle::defaultScript(), HeadlessBattle::kFrames, true);
        std::map<int, ENTITY_DATA> survivors;
        // Survivors and hit pictures are read from shared singletons, so they must be collected
        // before clear() and tearDown(). The map hands out the ids in ascending order.
        RTSAttack::shared()->exportAttackers(survivors, false);
        for (const auto& entry : survivors) result.survivorIds.push_back(entry.first);
        // The attack helicopters' hit pictures (effect 705) that the battle struck up.
        for (platform::Node* node : QVEffects::shared()->getEffectPool()) {
            // The cast gives null for a pool node whose child 1 is missing or is no movie clip,
            // and such nodes are skipped.
            const QVMovieClip* clip = dynamic_cast<const QVMovieClip*>(node->getChildByTag(1));
            if (clip && clip->getType() == 705) ++result.hitPictures;
        }
        QVEffects::shared()->clear();
        battle.tearDown();
        return result;
    }
};

TEST_F(RTSHeadlessBattleTest, TheSameSeedAndInputsGiveTheSameBattleInEveryFrame) {
    const HeadlessBattle::Result first = play(20261227);
    const HeadlessBattle::Result again = play(20261227);
    ASSERT_EQ(first.frames, again.frames);
    // The sizes must match before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(first.hashes.size(), again.hashes.size());
    for (size_t frame = 0; frame < first.hashes.size(); ++frame) {
        ASSERT_EQ(first.hashes[frame], again.hashes[frame]) << "the battles part in frame " << frame + 1;
    }
    EXPECT_EQ(first.percent, again.percent);
    EXPECT_EQ(first.stars, again.stars);

    const HeadlessBattle::Result other = play(4711);
    size_t differing = 0;
    for (size_t frame = 0; frame < std::min(first.hashes.size(), other.hashes.size()); ++frame) {
        if (first.hashes[frame] != other.hashes[frame]) ++differing;
    }
    // Frames beyond the shorter battle are not compared, but the bar is half of the first battle:
    // with 1000 hashes, at least 501 compared frames must differ.
    EXPECT_GT(differing, first.hashes.size() / 2) << "another seed draws other hits";
}

TEST_F(RTSHeadlessBattleTest, TheBattleEndsByItsOwnRulesWithItsResult) {
    const HeadlessBattle::Result result = play(20261227);
    ASSERT_NE(HeadlessBattle::End::None, result.end);
    if (result.end == HeadlessBattle::End::TimeOut) {
        // 300 s of battle, ended by its own timer in the once-a-second step that counts the
        // 300th second.
        EXPECT_GE(result.frames, HeadlessBattle::kFrames);
        EXPECT_LE(result.frames, HeadlessBattle::kFrames + HeadlessBattle::kFramesPerSecond);
        EXPECT_EQ(0, result.timeLeft);
    } else {
        EXPECT_LT(result.frames, HeadlessBattle::kFrames);
    }
    EXPECT_GT(result.percent, 0) << "the army got into the base";
    EXPECT_GT(result.hitPictures, 0) << "struck helicopters show their hit pictures";
    EXPECT_LT(result.percent, 100);
    // The base centre stands: nothing is looted yet.
    EXPECT_EQ(0, result.loot.r1 + result.loot.r2 + result.loot.r3);
    for (int id : result.survivorIds) {
        EXPECT_GT(id, 500) << "army ids";
        EXPECT_LE(id, 900);
    }
}

} // namespace
