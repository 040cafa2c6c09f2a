#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "audio.pb.h"

namespace Quarvel {

// The battle's and the base's sound effects: plays one file of a sound definition, drawn
// by weight when it has several, and keeps a file from being restarted before its
// allowed overlap has passed.
class RTSAudio {
public:
    static RTSAudio* shared();   // created on first use; reads the sound definitions
    static void purge();
    // Forgets when each file was last started and what was asked for.
    void clear();

    virtual ~RTSAudio();

    // Plays one file of the sound under the key; nothing for an unknown key or a sound
    // without files.
    void play(const std::string& audioId);
    // Plays the sound of a unit's or projectile's event: the key "<id>:<event number>".
    void notify(const std::string& id, RTSConfig::RTS_AUDIO_EVENT event);
    // What the game last asked for, heard or not: how often and which sound by id, and
    // which unit event. Events do not count as plays.
    unsigned getPlayCount() const { return playCount_; }
    const std::string& getLastPlayed() const { return lastPlayed_; }
    unsigned getNotifyCount() const { return notifyCount_; }
    const std::string& getLastNotifiedType() const { return lastNotifiedType_; }
    int getLastNotifiedEvent() const { return lastNotifiedEvent_; }
    // A file index drawn by weight (probability x 10000) from the general generator, so
    // that sounds never disturb the battle's draws.
    int getRndIndex(const RTSConfig::RTSCfgAudio* entry);
    // Starts the file unless its last start is closer than length / superposition
    // milliseconds on the wall clock: pacing only decides what is heard.
    void playAudioFile(const RTSConfig::RTSCfgAudioFile& file);

private:
    RTSAudio();
    RTSAudio(const RTSAudio&) = delete;
    RTSAudio& operator=(const RTSAudio&) = delete;

    void playEntry(const std::string& key);

    std::map<std::string, int64_t> lastStart_;   // file name -> wall-clock milliseconds
    unsigned playCount_ = 0;
    std::string lastPlayed_;
    unsigned notifyCount_ = 0;
    std::string lastNotifiedType_;
    int lastNotifiedEvent_ = 0;
};

} // namespace Quarvel
