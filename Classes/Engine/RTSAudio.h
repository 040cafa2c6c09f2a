#pragma once

#include <string>

namespace Quarvel {

// The battle's sound player: plays the audio events of the battle data file.
class RTSAudio {
public:
    static RTSAudio* shared();   // created on first use
    static void purge();

    // Plays a sound by its audio id: one of the id's files, chosen by weight.
    void play(const std::string& name);
    unsigned getPlayCount() const { return playCount_; }
    const std::string& getLastPlayed() const { return lastPlayed_; }

private:
    RTSAudio() = default;
    RTSAudio(const RTSAudio&) = delete;
    RTSAudio& operator=(const RTSAudio&) = delete;

    unsigned playCount_ = 0;
    std::string lastPlayed_;
};

} // namespace Quarvel
