/*
 * Decodes the protobuf sound definitions and answers lookups by key and by file name. init() calls
 * load(), which reads the bytes, parses them into file_ and has index() fill the two maps. The
 * sound map points into file_, so the two are emptied and refilled together, and a pointer from
 * getAudio() holds only until the next load(), clear() or purge().
 */
#include "Engine/RTSAudioConfiguration.h"

#include <climits>
#include <cstdio>

#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

namespace Quarvel {

namespace {
RTSAudioConfiguration* instance = nullptr;
}

RTSAudioConfiguration* RTSAudioConfiguration::shared() {
    if (!instance) instance = new RTSAudioConfiguration();
    return instance;
}

void RTSAudioConfiguration::purge() {
    delete instance;
    instance = nullptr;
}

RTSAudioConfiguration::~RTSAudioConfiguration() = default;

void RTSAudioConfiguration::clear() {
    loaded_ = false;
    audios_.clear();
    lengths_.clear();
    file_.Clear();
    // Swapping with an empty vector gives the memory back, where clearing the vector would keep
    // its capacity.
    std::vector<uint8_t>().swap(fileData_);
}

void RTSAudioConfiguration::init() {
    if (loaded_) return;
    load(kDataFile);
    // Set even when load() found nothing, so a missing file is not tried again until clear().
    loaded_ = true;
}

void RTSAudioConfiguration::load(const std::string& fileName) {
    audios_.clear();
    lengths_.clear();
    file_.Clear();
    platform::FileUtils& files = platform::FileUtils::shared();
    bool ok = false;
    fileData_ = files.getDataFromFile(files.fullPathForFilename(fileName), &ok);
    // The parser takes its size as an int, so a larger buffer cannot be passed to it.
    if (!ok || fileData_.empty() || fileData_.size() > static_cast<size_t>(INT_MAX)) {
        platform::log("RTSAudioConfiguration: %s: %s, no sound loaded", fileName.c_str(),
                      !ok ? "the file is missing" : fileData_.empty() ? "the file is empty" : "the file is too large");
        std::vector<uint8_t>().swap(fileData_);
        return;
    }
    // A file that does not decode is dropped whole rather than half used.
    if (!file_.ParsePartialFromArray(fileData_.data(), static_cast<int>(fileData_.size()))) {
        platform::log("RTSAudioConfiguration: %s: the file is truncated or corrupt (%zu bytes), no sound loaded",
                      fileName.c_str(), fileData_.size());
        file_.Clear();
        std::vector<uint8_t>().swap(fileData_);
        return;
    }
    // The partial parse does not check required fields, so they are checked here; index() still
    // takes such sounds.
    if (!file_.IsInitialized()) {
        platform::log("RTSAudioConfiguration: %s: sounds lack required fields: %s", fileName.c_str(),
                      file_.InitializationErrorString().c_str());
    }
    index();
}

void RTSAudioConfiguration::index() {
    for (const RTSConfig::RTSCfgAudio& audio : file_.audios()) {
        for (const RTSConfig::RTSCfgAudioFile& file : audio.files()) lengths_[file.filename()] = file.length();
        // A sound with targets and an event gets one entry per target and none under its own id:
        // target "12" with event 3 is stored as "12:3". When two sounds give the same key, the
        // later one replaces the earlier.
        if (audio.target_size() > 0 && audio.event() != RTSConfig::RTS_AUDIO_EVENT_NONE) {
            for (const std::string& target : audio.target()) {
                char key[32];
                std::snprintf(key, sizeof key, ":%d", static_cast<int>(audio.event()));
                audios_[target + key] = &audio;
            }
        } else {
            audios_[audio.id()] = &audio;
        }
    }
}

const RTSConfig::RTSCfgAudio* RTSAudioConfiguration::getAudio(const std::string& key) const {
    auto found = audios_.find(key);
    return found == audios_.end() ? nullptr : found->second;
}

int32_t RTSAudioConfiguration::getAudioLength(const std::string& fileName) const {
    auto found = lengths_.find(fileName);
    return found == lengths_.end() ? 0 : found->second;
}

} // namespace Quarvel
