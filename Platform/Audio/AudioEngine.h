#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The engine's audio: one background piece and any number of sound effects, each effect
// addressed by the id its play answered. Nothing is heard here: every request is recorded
// with the virtual clock's time, and the state of every sound is kept, so that tests read
// back what would be playing, paused or stopped, looping or not.
class AudioEngine {
public:
    enum class Call {
        PlayBackgroundMusic,
        StopBackgroundMusic,
        PauseBackgroundMusic,
        ResumeBackgroundMusic,
        PlayEffect,
        PauseEffect,
        ResumeEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
    };
    enum class State { Stopped, Playing, Paused };

    // One request as it was made.
    struct Record {
        Call call;
        std::string path;        // the file, for the plays
        unsigned id = 0;         // the effect's id, 0 for the background and the "all" calls
        bool loop = false;
        float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
        int64_t timeMs = 0;      // the clock when the request was made
    };
    // One sound as it stands now.
    struct Sound {
        std::string path;
        bool loop = false;
        float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
        int64_t startedMs = 0;
        State state = State::Stopped;
    };

    // Nothing here knows when an effect ends, so a long run would keep every effect and
    // request: like a device's mixer, the engine holds at most kMaxEffects effects (a new
    // one takes the place of the oldest that does not loop), and the record keeps the last
    // kMaxRecords requests.
    static constexpr size_t kMaxEffects = 64;
    static constexpr size_t kMaxRecords = 10000;

    static AudioEngine& shared();
    // Back to silence: no sounds, no record, ids from 1 again.
    void clear();

    // --- the background piece: starting one stops the one before ---
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();    // only a playing piece pauses
    void resumeBackgroundMusic();   // only a paused piece resumes
    const Sound& getBackgroundMusic() const { return background_; }
    bool isBackgroundMusicPlaying() const { return background_.state == State::Playing; }

    // --- effects ---
    // Starts an effect and answers its id (1 and up, never reused until clear()). Pitch,
    // pan and gain are kept as given.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);    // a stopped effect is forgotten
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // The effect's state, or null once stopped (or for an id never given).
    const Sound* getEffect(unsigned id) const;
    // Ids of the effects not stopped, ascending.
    std::vector<unsigned> getEffectIds() const;

    // Every request since the last clear(), in order; unknown ids are recorded too.
    const std::vector<Record>& getRecords() const { return records_; }
    void clearRecords() { records_.clear(); }   // the sounds stay as they are
    // The file paths of the effect plays since the last clear(), in order.
    std::vector<std::string> getPlayedEffects() const;

private:
    AudioEngine() = default;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    Record& record(Call call, unsigned id = 0);

    Sound background_;
    std::map<unsigned, Sound> effects_;
    unsigned nextId_ = 1;
    std::vector<Record> records_;
};

} // namespace platform
