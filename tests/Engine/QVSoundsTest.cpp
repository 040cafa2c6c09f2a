/*
 * Checks how the shared sound object turns the stored switches and the game mode into calls on the
 * audio engine. A test sets storage, mode or sound data, then calls tick or a toggle, and reads
 * the outcome from the engine's call records and the state of its sounds. Storage, battle world
 * and engine are shared objects, so a test that runs several cases has to reset them in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/QVSounds.h"
#include "Foundation/QVStorage.h"
#include "Engine/IRTSBattleWorld.h"
#include "Platform/Audio/AudioEngine.h"
#include "audio.pb.h"
#include "support/TriggerWorld.h"

using namespace Quarvel;
using Call = platform::AudioEngine::Call;

namespace {

class QVSoundsTest : public testsupport::TriggerWorldTest {
protected:
    static platform::AudioEngine& engine() { return platform::AudioEngine::shared(); }
    // Returns every effect played so far, not just clicks, so comparing it with a single click
    // also proves that nothing else sounded.
    static std::vector<std::string> clicks() { return engine().getPlayedEffects(); }
    static size_t count(Call call) {
        size_t n = 0;
        for (const auto& record : engine().getRecords()) n += record.call == call ? 1 : 0;
        return n;
    }
    static void tickIn(int mode) {
        // The mode has to be set before the tick, since the tick is what picks the piece for it.
        IRTSBattleWorld::shared()->setCurrentModeName(mode);
        QVSounds::shared()->tick();
    }
};

} // namespace

// The keys say "mute" but hold the ON state: only an empty value and "true" play.
TEST_F(QVSoundsTest, StoredSwitchesMeanOnOnlyWhenEmptyOrTrue) {
    const struct {
        const char* stored;   // null: never stored
        bool on;
    } cases[] = {{nullptr, true}, {"", true}, {"true", true}, {"TRUE", false}, {"1", false}, {"false", false}};
    for (const auto& c : cases) {
        // Each case starts afresh and stores its value before the sound object is first asked for,
        // so no switch of the case before can carry over.
        resetCase();
        if (c.stored) {
            QVStorage::shared()->setValue(QVSounds::kEffectsKey, c.stored);
            QVStorage::shared()->setValue(QVSounds::kMusicKey, c.stored);
        }
        QVSounds* sounds = QVSounds::shared();
        const char* label = c.stored ? c.stored : "(never stored)";
        EXPECT_EQ(c.on, sounds->isEffectsOn()) << label;
        EXPECT_EQ(c.on, sounds->isBackgroundOn()) << label;
        EXPECT_EQ(!c.on, sounds->isEffectsOff()) << label;
        EXPECT_EQ(!c.on, sounds->isMusicOff()) << label;
    }
}

TEST_F(QVSoundsTest, ToggleEffectsStoresTheSwitchAndClicksOnTheWayBackOn) {
    QVSounds* sounds = QVSounds::shared();
    sounds->toggleEffects();
    EXPECT_EQ("false", QVStorage::shared()->getValue(QVSounds::kEffectsKey));
    EXPECT_EQ(1u, count(Call::PauseAllEffects));
    // This play must leave no trace: the list compared at the end holds the click alone, without
    // "boom" and without a click from switching off.
    sounds->playFile("boom");
    EXPECT_TRUE(clicks().empty()) << "effects are off";
    sounds->toggleEffects();
    EXPECT_EQ("true", QVStorage::shared()->getValue(QVSounds::kEffectsKey));
    EXPECT_EQ(1u, count(Call::ResumeAllEffects));
    EXPECT_EQ(std::vector<std::string>{"sounds/click.ogg"}, clicks());
}

TEST_F(QVSoundsTest, ToggleMusicStoresTheSwitchPausesAndResumes) {
    // A first tick starts a piece, so that the toggles have something to pause and resume. The
    // effects switch stays on throughout, yet the two toggles together give a single click.
    QVSounds* sounds = QVSounds::shared();
    sounds->tick();
    sounds->toggleBackgroudMusic();
    EXPECT_EQ("false", QVStorage::shared()->getValue(QVSounds::kMusicKey));
    EXPECT_EQ(platform::AudioEngine::State::Paused, engine().getBackgroundMusic().state);
    sounds->tick();
    EXPECT_EQ(1u, count(Call::PlayBackgroundMusic)) << "no piece starts while music is off";
    sounds->toggleBackgroudMusic();
    EXPECT_EQ("true", QVStorage::shared()->getValue(QVSounds::kMusicKey));
    EXPECT_EQ(platform::AudioEngine::State::Playing, engine().getBackgroundMusic().state);
    EXPECT_EQ(std::vector<std::string>{"sounds/click.ogg"}, clicks());
}

// One looping piece per mode: build (and replay) 0, attack 1, view 2; a tick in the same
// mode starts nothing again.
TEST_F(QVSoundsTest, ThePieceFollowsTheGameMode) {
    // Modes 1 and 4 share a piece, so they are kept apart in the list. Side by side, the second
    // would be no change of piece and the expected count of plays would not hold.
    const struct {
        int mode;
        const char* piece;
    } steps[] = {{1, "sounds/bg_base.ogg"}, {3, "sounds/bg_battle.ogg"}, {2, "sounds/bg_visit.ogg"},
                 {4, "sounds/bg_base.ogg"}};
    size_t plays = 0;
    for (const auto& step : steps) {
        tickIn(step.mode);
        // The second tick in the same mode must not add a play; the count below grows by one per
        // step, from 1 to 4.
        tickIn(step.mode);
        EXPECT_EQ(++plays, count(Call::PlayBackgroundMusic)) << step.mode;
        const platform::AudioEngine::Sound& music = engine().getBackgroundMusic();
        EXPECT_EQ(step.piece, music.path) << step.mode;
        EXPECT_TRUE(music.loop);
        EXPECT_EQ(platform::AudioEngine::State::Playing, music.state);
    }
}

TEST_F(QVSoundsTest, MusicOffFromTheStartWaitsForTheSwitch) {
    QVStorage::shared()->setValue(QVSounds::kMusicKey, "false");
    tickIn(1);
    tickIn(3);
    EXPECT_EQ(0u, count(Call::PlayBackgroundMusic));
    QVSounds::shared()->toggleBackgroudMusic();
    // The mode is still 3, as in the last tick with music off. That the battle piece starts now
    // shows that the silent ticks did not mark it as current.
    tickIn(3);
    EXPECT_EQ("sounds/bg_battle.ogg", engine().getBackgroundMusic().path);
    EXPECT_EQ(1, QVSounds::shared()->getCurrentPiece());
}

// A piece beyond the list plays nothing but still becomes current, so the next mode
// change starts its own piece.
TEST_F(QVSoundsTest, APieceBeyondTheListPlaysNothing) {
    // The list holds a single file, so piece 0 exists and piece 1, which mode 3 asks for, lies
    // just beyond it.
    installAsset("config/audios.pb",
                 wire<RTSConfig::RTSCfgAudioDataFile>(
                     R"(audios { id: "snd_background_music" event: RTS_AUDIO_EVENT_NONE
                                 files { filename: "only" length: 1000 } })"));
    tickIn(3);
    EXPECT_EQ(0u, count(Call::PlayBackgroundMusic));
    EXPECT_EQ(1, QVSounds::shared()->getCurrentPiece());
    tickIn(1);
    EXPECT_EQ("sounds/only.ogg", engine().getBackgroundMusic().path);
    // Neither a negative index nor one past the end may reach the engine, so the count of plays
    // stays at 1.
    QVSounds::shared()->startPlayMusicBak(-1);
    QVSounds::shared()->startPlayMusicBak(1);
    EXPECT_EQ(1u, count(Call::PlayBackgroundMusic));
}

TEST_F(QVSoundsTest, BackgroundAndForegroundFollowTheStoredSwitches) {
    QVSounds* sounds = QVSounds::shared();
    sounds->tick();
    sounds->playFile("boom");
    // The id is kept so that the later checks look at this very effect, paused and then resumed,
    // and not at a new one.
    const unsigned effect = engine().getEffectIds().at(0);
    sounds->stopAll();
    EXPECT_EQ(platform::AudioEngine::State::Paused, engine().getEffect(effect)->state);
    EXPECT_EQ(platform::AudioEngine::State::Paused, engine().getBackgroundMusic().state);
    // The switch is changed in storage behind the object's back, while everything is paused. The
    // return to the foreground has to respect it: the effect resumes and the music stays paused.
    QVStorage::shared()->setValue(QVSounds::kMusicKey, "false");
    sounds->startAll();
    EXPECT_EQ(platform::AudioEngine::State::Playing, engine().getEffect(effect)->state);
    EXPECT_EQ(platform::AudioEngine::State::Paused, engine().getBackgroundMusic().state);
    sounds->clear();
    EXPECT_TRUE(engine().getEffectIds().empty()) << "a restart stops every effect";
}
