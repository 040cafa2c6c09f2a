#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RTSAudio.h"
#include "Engine/RTSAudioConfiguration.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "support/TriggerWorld.h"

using namespace Quarvel;

namespace {

class RTSAudioTest : public testsupport::TriggerWorldTest {
protected:
    // Installs a sound data file written as text in place of the built one.
    void installSounds(const std::string& text) {
        installAsset(RTSAudioConfiguration::kDataFile, wire<RTSConfig::RTSCfgAudioDataFile>(text));
    }
    static std::vector<std::string> played() { return platform::AudioEngine::shared().getPlayedEffects(); }
    static RTSConfig::RTSCfgAudio entry(std::initializer_list<float> probabilities) {
        RTSConfig::RTSCfgAudio audio;
        audio.set_id("pick");
        for (float p : probabilities) {
            RTSConfig::RTSCfgAudioFile* file = audio.add_files();
            file->set_filename("f");
            file->set_length(100);
            if (p >= 0) file->set_probability(p);
        }
        return audio;
    }
};

} // namespace

// A sound with targets and an event is found under each "<target>:<event>"; any other
// under its own id. Lengths are kept by file name.
TEST_F(RTSAudioTest, TheBuiltFileIsIndexedByUnitEventOrById) {
    RTSAudioConfiguration* sounds = RTSAudioConfiguration::shared();
    sounds->init();
    const struct {
        const char* key;
        const char* id;   // null: not found
    } cases[] = {
        {"302:7", "snd_infantry_die"}, {"304:7", "snd_infantry_die"}, {"snd_infantry_die", nullptr},
        {"310:6", "snd_tank_move"},    {"snd_alarm", "snd_alarm"},     {"41:0", nullptr},
        {"snd_silence", "snd_silence"}, {"302:5", nullptr},            {"w_rifle", "w_rifle"},
    };
    for (const auto& c : cases) {
        const RTSConfig::RTSCfgAudio* audio = sounds->getAudio(c.key);
        if (!c.id) {
            EXPECT_EQ(nullptr, audio) << c.key;
        } else {
            ASSERT_NE(nullptr, audio) << c.key;
            EXPECT_EQ(c.id, audio->id()) << c.key;
        }
    }
    EXPECT_EQ(900, sounds->getAudioLength("die_01"));
    EXPECT_EQ(0, sounds->getAudioLength("nothing"));
}

TEST_F(RTSAudioTest, NotifyPlaysTheSoundOfTheUnitEvent) {
    RTSAudio::shared()->notify("310", RTSConfig::RTS_AUDIO_EVENT_DIE);
    EXPECT_EQ(std::vector<std::string>{"sounds/explosion_big.ogg"}, played());
    const platform::AudioEngine::Record& call = platform::AudioEngine::shared().getRecords().back();
    EXPECT_FALSE(call.loop);
    EXPECT_EQ(1.0f, call.pitch);
    EXPECT_EQ(0.0f, call.pan);
    EXPECT_EQ(1.0f, call.gain);
    // No sound for the event, a sound without files, an unknown id: silence.
    RTSAudio::shared()->notify("310", RTSConfig::RTS_AUDIO_EVENT_CREATE);
    RTSAudio::shared()->play("snd_silence");
    RTSAudio::shared()->play("nothing");
    EXPECT_EQ(1u, played().size());
}

// Weights are probability x 10000; the draw is one double of the general generator,
// scanned from the last file down.
TEST_F(RTSAudioTest, TheWeightedPickFollowsTheSeededGeneralGenerator) {
    QVGlobals* globals = QVGlobals::shared();
    RTSAudio* audio = RTSAudio::shared();
    const RTSConfig::RTSCfgAudio oneToThree = entry({1, 3});
    globals->random->init(42);
    globals->battleRandom->init(9);
    std::vector<int> firsts;
    int zero = 0;
    for (int i = 0; i < 4000; ++i) {
        const int index = audio->getRndIndex(&oneToThree);
        if (i < 6) firsts.push_back(index);
        if (index == 0) ++zero;
    }
    // The draws 0.668, 0.141, 0.125, ... of seed 42: below a quarter picks the first file.
    EXPECT_EQ((std::vector<int>{1, 0, 0, 1, 0, 1}), firsts);
    EXPECT_NEAR(1000, zero, 100) << "about a quarter of the picks";
    QVRandom battle;
    battle.init(9);
    EXPECT_EQ(battle.nextInt(), globals->battleRandom->nextInt()) << "the battle's draws are untouched";

    const struct {
        const char* label;
        RTSConfig::RTSCfgAudio audio;
        int always;
    } cases[] = {
        {"no probabilities: the last", entry({-1, -1, -1}), 2},
        {"weight 0 first: never it", entry({0, 1}), 1},
        {"weight 0 last: never it", entry({1, 0}), 0},
        {"all 0: the last", entry({0, 0}), 1},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 50; ++i) EXPECT_EQ(c.always, audio->getRndIndex(&c.audio)) << c.label;
    }
}

// A file waits length / superposition milliseconds of the wall clock before it starts
// again; a superposition of 0 (or none) allows no overlap at all.
TEST_F(RTSAudioTest, SuperposedPlaysArePaced) {
    installSounds(R"(
        audios { id: "twice" event: RTS_AUDIO_EVENT_NONE files { filename: "a" length: 1000 superposition: 2 } }
        audios { id: "zero" event: RTS_AUDIO_EVENT_NONE files { filename: "b" length: 3000 superposition: 0 } }
        audios { id: "none" event: RTS_AUDIO_EVENT_NONE files { filename: "c" length: 800 } }
        audios { id: "tiny" event: RTS_AUDIO_EVENT_NONE files { filename: "d" length: -5 superposition: 1e-30 } }
    )");
    RTSAudio* audio = RTSAudio::shared();
    const struct {
        double at;   // seconds after the first play
        const char* id;
        bool plays;
    } steps[] = {
        {0.0, "twice", true}, {0.4, "twice", false}, {0.6, "twice", true},   // 500 ms apart
        {0.6, "zero", true},  {3.599, "zero", false}, {3.6, "zero", true},    // its whole length
        {3.6, "none", true},  {4.0, "none", false},   {4.4, "none", true},
        {4.4, "tiny", true},  {4.4, "tiny", true},                            // a length below 0
    };
    double now = 0;
    for (const auto& step : steps) {
        platform::Clock::advance(step.at - now);
        now = step.at;
        const size_t before = played().size();
        audio->play(step.id);
        EXPECT_EQ(step.plays ? before + 1 : before, played().size()) << step.id << " at " << step.at;
    }
}

TEST_F(RTSAudioTest, InitReadsTheFileOnce) {
    installSounds(R"(audios { id: "first" event: RTS_AUDIO_EVENT_NONE })");
    RTSAudioConfiguration::shared()->init();
    installSounds(R"(audios { id: "second" event: RTS_AUDIO_EVENT_NONE })");
    RTSAudioConfiguration::shared()->init();
    EXPECT_NE(nullptr, RTSAudioConfiguration::shared()->getAudio("first"));
    EXPECT_EQ(nullptr, RTSAudioConfiguration::shared()->getAudio("second"));
}

// A bad sound file is named in the log with what failed and leaves the game silent; a
// file whose sounds only lack required fields is used.
TEST_F(RTSAudioTest, MissingAndCorruptFilesLoadAsEmpty) {
    const std::string good = wire<RTSConfig::RTSCfgAudioDataFile>(
        R"(audios { id: "snd" event: RTS_AUDIO_EVENT_NONE files { filename: "a" length: 10 } })");
    RTSConfig::RTSCfgAudioDataFile lacking;
    lacking.add_audios()->set_id("snd");   // no event
    const struct {
        const char* label;
        bool present;
        std::string bytes;
        const char* logged;
        bool found;
    } cases[] = {
        {"missing", false, "", "the file is missing", false},
        {"empty", true, "", "the file is empty", false},
        {"garbage", true, std::string("\x0a\xff\xff\xff\xff\x0f", 6), "the file is truncated or corrupt", false},
        {"truncated", true, good.substr(0, good.size() - 4), "the file is truncated or corrupt", false},
        {"lacks required fields", true, lacking.SerializePartialAsString(), "sounds lack required fields", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        resetCase();
        platform::LogBuffer::clear();
        installAsset(c.present ? RTSAudioConfiguration::kDataFile : "config/other.pb", c.bytes);
        RTSAudio::shared()->play("snd");
        EXPECT_TRUE(platform::LogBuffer::contains(std::string("config/audios.pb: ") + c.logged));
        EXPECT_EQ(c.found, RTSAudioConfiguration::shared()->getAudio("snd") != nullptr);
        EXPECT_TRUE(played().empty());
    }
}
