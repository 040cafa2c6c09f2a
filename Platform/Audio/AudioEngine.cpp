/*
 * Models a sound mixer without output: each request is first written to the record with the
 * clock's time, then applied to the background sound or to the map of effects. Stopping erases an
 * effect but only marks the background as stopped. Pause and resume go through one helper that
 * changes a sound only from the expected state, so a repeated or misplaced request is recorded but
 * has no effect.
 */
#include "Platform/Audio/AudioEngine.h"

#include "Platform/Core/Clock.h"

namespace platform {

namespace {

// Pausing moves only a playing sound, resuming only a paused one.
void turn(AudioEngine::Sound& sound, AudioEngine::State from, AudioEngine::State to) {
    if (sound.state == from) sound.state = to;
}

} // namespace

AudioEngine& AudioEngine::shared() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::clear() {
    background_ = Sound();
    effects_.clear();
    nextId_ = 1;
    records_.clear();
}

// The returned reference lets a play fill in its details, and holds only until the next record()
// call, which may move or trim the vector.
AudioEngine::Record& AudioEngine::record(Call call, unsigned id) {
    Record entry;
    entry.call = call;
    entry.id = id;
    entry.timeMs = Clock::nowMilliseconds();
    // At 10000 entries the oldest 1000 go in one step, so the vector is not shifted on every
    // request.
    if (records_.size() >= kMaxRecords) records_.erase(records_.begin(), records_.begin() + kMaxRecords / 10);
    records_.push_back(entry);
    return records_.back();
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    Record& entry = record(Call::PlayBackgroundMusic);
    entry.path = path;
    entry.loop = loop;
    // Starting from a fresh Sound drops whatever the former piece left, its paused state included.
    background_ = Sound();
    background_.path = path;
    background_.loop = loop;
    background_.startedMs = entry.timeMs;
    background_.state = State::Playing;
}

void AudioEngine::stopBackgroundMusic() {
    record(Call::StopBackgroundMusic);
    // The path and start time stay readable after a stop, but resume no longer works, as it needs
    // the Paused state.
    background_.state = State::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
    record(Call::PauseBackgroundMusic);
    turn(background_, State::Playing, State::Paused);
}

void AudioEngine::resumeBackgroundMusic() {
    record(Call::ResumeBackgroundMusic);
    turn(background_, State::Paused, State::Playing);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const unsigned id = nextId_++;
    Record& entry = record(Call::PlayEffect, id);
    entry.path = path;
    entry.loop = loop;
    entry.pitch = pitch;
    entry.pan = pan;
    entry.gain = gain;
    // Makes room before the new effect goes in, so it cannot evict itself. With ids 1 to 64 held
    // and 1 looping, the next play removes 2.
    if (effects_.size() >= kMaxEffects) {
        // Ids ascend with age, so the first one that does not loop is the oldest.
        for (auto it = effects_.begin(); it != effects_.end(); ++it) {
            if (!it->second.loop) {
                effects_.erase(it);
                break;
            }
        }
    }
    // The id is new, so this creates the entry.
    Sound& sound = effects_[id];
    sound.path = path;
    sound.loop = loop;
    sound.pitch = pitch;
    sound.pan = pan;
    sound.gain = gain;
    sound.startedMs = entry.timeMs;
    sound.state = State::Playing;
    return id;
}

void AudioEngine::pauseEffect(unsigned id) {
    record(Call::PauseEffect, id);
    // An unknown, stopped or evicted id is simply ignored here.
    auto found = effects_.find(id);
    if (found != effects_.end()) turn(found->second, State::Playing, State::Paused);
}

void AudioEngine::resumeEffect(unsigned id) {
    record(Call::ResumeEffect, id);
    auto found = effects_.find(id);
    if (found != effects_.end()) turn(found->second, State::Paused, State::Playing);
}

void AudioEngine::stopEffect(unsigned id) {
    record(Call::StopEffect, id);
    effects_.erase(id);
}

void AudioEngine::pauseAllEffects() {
    record(Call::PauseAllEffects);
    for (auto& entry : effects_) turn(entry.second, State::Playing, State::Paused);
}

void AudioEngine::resumeAllEffects() {
    record(Call::ResumeAllEffects);
    for (auto& entry : effects_) turn(entry.second, State::Paused, State::Playing);
}

void AudioEngine::stopAllEffects() {
    record(Call::StopAllEffects);
    effects_.clear();
}

// The pointer stays good while other effects come and go, but not once this one is stopped,
// evicted or cleared.
const AudioEngine::Sound* AudioEngine::getEffect(unsigned id) const {
    auto found = effects_.find(id);
    return found == effects_.end() ? nullptr : &found->second;
}

std::vector<unsigned> AudioEngine::getEffectIds() const {
    std::vector<unsigned> ids;
    for (const auto& entry : effects_) ids.push_back(entry.first);
    return ids;
}

std::vector<std::string> AudioEngine::getPlayedEffects() const {
    std::vector<std::string> paths;
    // Read from the record, not the live effects, so stopped ones count too, while plays trimmed
    // from the record are missing.
    for (const Record& entry : records_) {
        if (entry.call == Call::PlayEffect) paths.push_back(entry.path);
    }
    return paths;
}

} // namespace platform
