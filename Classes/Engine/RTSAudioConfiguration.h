#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "audio.pb.h"

namespace Quarvel {

// The battle's sound definitions from "config/audios.pb", read once and indexed: a sound
// asked for by a unit event is found under "<unit id>:<event number>", any other under its
// own id; the length of every sound file is kept by file name.
class RTSAudioConfiguration {
public:
    static constexpr const char* kDataFile = "config/audios.pb";

    static RTSAudioConfiguration* shared();   // created on first use
    static void purge();
    // Forgets the file and the indexes, so that the next init() reads the file again.
    void clear();

    virtual ~RTSAudioConfiguration();

    // Reads the data file the first time; later calls do nothing.
    void init();
    bool isLoaded() const { return loaded_; }
    // Reads and indexes one file. A missing, empty or corrupt file is logged and leaves
    // no sound at all: the game runs on silent. Sounds that lack required fields are
    // logged and used with their defaults.
    void load(const std::string& fileName);

    // The sound under the key, or null.
    const RTSConfig::RTSCfgAudio* getAudio(const std::string& key) const;
    // The file's length in milliseconds, 0 when unknown.
    int32_t getAudioLength(const std::string& fileName) const;

private:
    RTSAudioConfiguration() = default;
    RTSAudioConfiguration(const RTSAudioConfiguration&) = delete;
    RTSAudioConfiguration& operator=(const RTSAudioConfiguration&) = delete;

    void index();

    bool loaded_ = false;
    std::vector<uint8_t> fileData_;   // kept for the life of the process
    RTSConfig::RTSCfgAudioDataFile file_;
    std::map<std::string, const RTSConfig::RTSCfgAudio*> audios_;
    std::map<std::string, int32_t> lengths_;
};

} // namespace Quarvel
