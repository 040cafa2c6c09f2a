/*
 * Checks the bookkeeping of the audio engine. Effects live under the id that playEffect returns,
 * background music has a single slot, and calls leave records stamped with the virtual clock. The
 * engine is shared, so it is cleared around each test, and the first test relies on ids starting
 * at 1 after that.
 */
#include <gtest/gtest.h>

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Core/Clock.h"

using platform::AudioEngine;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::reset();
        AudioEngine::shared().clear();
    }
    void TearDown() override { AudioEngine::shared().clear(); }
};

} // namespace

TEST_F(AudioEngineTest, EffectsAreRecordedWithTheirSettingsAndTime) {
    AudioEngine& engine = AudioEngine::shared();
    const unsigned first = engine.playEffect("sounds/a.ogg", false, 1.5f, -0.5f, 0.25f);
    // Two seconds on the virtual clock, seen below as 2000 ms between the two sounds.
    platform::Clock::advance(2.0);
    const unsigned second = engine.playEffect("sounds/b.ogg", true, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(1u, first);
    EXPECT_EQ(2u, second);
    const AudioEngine::Sound* a = engine.getEffect(first);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(1.5f, a->pitch);
    EXPECT_EQ(-0.5f, a->pan);
    EXPECT_EQ(0.25f, a->gain);
    EXPECT_FALSE(a->loop);
    EXPECT_EQ(platform::Clock::kVirtualStartMs, a->startedMs);
    EXPECT_TRUE(engine.getEffect(second)->loop);
    EXPECT_EQ(platform::Clock::kVirtualStartMs + 2000, engine.getRecords().back().timeMs);

    engine.pauseEffect(first);
    EXPECT_EQ(AudioEngine::State::Paused, engine.getEffect(first)->state);
    engine.pauseAllEffects();
    // Resuming all also wakes the effect that was paused on its own before.
    engine.resumeAllEffects();
    EXPECT_EQ(AudioEngine::State::Playing, engine.getEffect(first)->state);
    engine.stopEffect(first);
    // A stopped effect is forgotten, so the pointer a must not be used from here on.
    EXPECT_EQ(nullptr, engine.getEffect(first));
    engine.stopAllEffects();
    EXPECT_TRUE(engine.getEffectIds().empty());
    EXPECT_EQ(3u, engine.playEffect("sounds/c.ogg", false, 1, 0, 1)) << "ids are not reused";
}

TEST_F(AudioEngineTest, OneBackgroundPiecePausesResumesAndStops) {
    AudioEngine& engine = AudioEngine::shared();
    engine.resumeBackgroundMusic();
    EXPECT_EQ(AudioEngine::State::Stopped, engine.getBackgroundMusic().state) << "nothing to resume";
    engine.playBackgroundMusic("sounds/one.ogg", true);
    engine.playBackgroundMusic("sounds/two.ogg", false);
    EXPECT_EQ("sounds/two.ogg", engine.getBackgroundMusic().path);
    EXPECT_FALSE(engine.getBackgroundMusic().loop);
    engine.pauseBackgroundMusic();
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
    engine.resumeBackgroundMusic();
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    engine.stopBackgroundMusic();
    // Resume continues a paused piece but does not restart a stopped one.
    engine.resumeBackgroundMusic();
    EXPECT_EQ(AudioEngine::State::Stopped, engine.getBackgroundMusic().state);
    // Seven calls and seven records: a resume that changes nothing is recorded too.
    EXPECT_EQ(7u, engine.getRecords().size());
}

TEST_F(AudioEngineTest, ALongRunKeepsABoundedNumberOfEffects) {
    AudioEngine& engine = AudioEngine::shared();
    // Started first, so by age alone it would be the first to go.
    const unsigned looping = engine.playEffect("sounds/engine.ogg", true, 1, 0, 1);
    unsigned last = 0;
    for (size_t i = 0; i < AudioEngine::kMaxEffects * 3; ++i) {
        last = engine.playEffect("sounds/shot.ogg", false, 1, 0, 1);
    }
    // The looping effect counts towards the limit.
    EXPECT_EQ(AudioEngine::kMaxEffects, engine.getEffectIds().size());
    EXPECT_NE(nullptr, engine.getEffect(looping)) << "a looping effect is never taken over";
    EXPECT_NE(nullptr, engine.getEffect(last));
    // Ids rise by one, so this is the first shot.
    EXPECT_EQ(nullptr, engine.getEffect(looping + 1)) << "the oldest gave way";
}
