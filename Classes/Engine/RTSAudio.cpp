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

void RTSAudio::notify(const std::string& unitType, int event) {
    ++notifyCount_;
    lastNotifiedType_ = unitType;
    lastNotifiedEvent_ = event;
}

void RTSAudio::clear() {
    playCount_ = 0;
    lastPlayed_.clear();
    notifyCount_ = 0;
    lastNotifiedType_.clear();
    lastNotifiedEvent_ = 0;
}

void RTSAudio::play(const std::string& name) {
    ++playCount_;
    lastPlayed_ = name;
}

} // namespace Quarvel
