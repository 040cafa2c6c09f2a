#include "Engine/RTSAudio.h"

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

void RTSAudio::play(const std::string& name) {
    ++playCount_;
    lastPlayed_ = name;
}

} // namespace Quarvel
