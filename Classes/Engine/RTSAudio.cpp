#include "Engine/RTSAudio.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Engine/RTSAudioConfiguration.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Engine/QVSounds.h"

namespace Quarvel {

namespace {
RTSAudio* instance = nullptr;
}

RTSAudio* RTSAudio::shared() {
    if (!instance) instance = new RTSAudio();
    return instance;
}

void RTSAudio::purge() {
    delete instance;
    instance = nullptr;
}

RTSAudio::RTSAudio() {
    RTSAudioConfiguration::shared()->init();
}

RTSAudio::~RTSAudio() = default;

void RTSAudio::clear() {
    lastStart_.clear();
    playCount_ = 0;
    lastPlayed_.clear();
    notifyCount_ = 0;
    lastNotifiedType_.clear();
    lastNotifiedEvent_ = 0;
}

void RTSAudio::play(const std::string& audioId) {
    ++playCount_;
    lastPlayed_ = audioId;
    playEntry(audioId);
}

void RTSAudio::playEntry(const std::string& audioId) {
    RTSAudioConfiguration* sounds = RTSAudioConfiguration::shared();
    // Read on first use; also after the definitions were cleared by a reset.
    sounds->init();
    const RTSConfig::RTSCfgAudio* entry = sounds->getAudio(audioId);
    if (!entry || entry->files_size() == 0) return;
    const int index = entry->files_size() == 1 ? 0 : getRndIndex(entry);
    playAudioFile(entry->files(index));
}

void RTSAudio::notify(const std::string& id, RTSConfig::RTS_AUDIO_EVENT event) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ":%d", static_cast<int>(event));
    ++notifyCount_;
    lastNotifiedType_ = id;
    lastNotifiedEvent_ = static_cast<int>(event);
    playEntry(id + suffix);
}

int RTSAudio::getRndIndex(const RTSConfig::RTSCfgAudio* entry) {
    if (!entry || entry->files_size() == 0) return 0;
    std::vector<float> before;   // c[i]: the summed weights of the files before i
    float total = 0;
    for (const RTSConfig::RTSCfgAudioFile& file : entry->files()) {
        before.push_back(total);
        total += file.probability() * 10000.0f;
    }
    const double x = QVGlobals::shared()->random->nextDouble() * total;
    for (int i = entry->files_size() - 1; i >= 0; --i) {
        if (x >= before[i]) return i;
    }
    return 0;
}

void RTSAudio::playAudioFile(const RTSConfig::RTSCfgAudioFile& file) {
    const int64_t now = static_cast<int64_t>(QVCommUtil::microSecondNow() / 1000);
    auto last = lastStart_.find(file.filename());
    if (last != lastStart_.end()) {
        const float length = static_cast<float>(RTSAudioConfiguration::shared()->getAudioLength(file.filename()));
        // A superposition of 0 (or none given) allows no overlap at all: the file waits
        // its whole length, and the gap is never divided by 0.
        const float superposition = file.superposition();
        const float quotient = superposition > 0 ? length / superposition : length;
        // A tiny superposition gives a gap beyond any clock: the file then plays once. A
        // length below 0 waits for nothing.
        const int64_t gap = quotient <= 0 ? 0 : quotient < 9.0e18f ? static_cast<int64_t>(quotient) : INT64_MAX;
        if (now - last->second < gap) return;
    }
    lastStart_[file.filename()] = now;
    QVSounds::shared()->playFile(file.filename());
}

} // namespace Quarvel
