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

    // A battle event of a unit type (1 select, 2 move order, 3 attack order, 6 a unit's
    // own order, 7 death): the sound the audio data gives the type for it.
    void notify(const std::string& unitType, int event);
    unsigned getNotifyCount() const { return notifyCount_; }
    const std::string& getLastNotifiedType() const { return lastNotifiedType_; }
    int getLastNotifiedEvent() const { return lastNotifiedEvent_; }
    // Back to nothing played and nothing notified.
    void clear();

private:
    RTSAudio() = default;
    RTSAudio(const RTSAudio&) = delete;
    RTSAudio& operator=(const RTSAudio&) = delete;

    unsigned playCount_ = 0;
    std::string lastPlayed_;
    unsigned notifyCount_ = 0;
    std::string lastNotifiedType_;
    int lastNotifiedEvent_ = 0;
};

} // namespace Quarvel
