#include "Game/QVReplayManager.h"

namespace Quarvel {

namespace {
QVReplayManager* instance = nullptr;
}

QVReplayManager* QVReplayManager::shared() {
    if (!instance) instance = new QVReplayManager();
    return instance;
}

void QVReplayManager::purge() {
    delete instance;
    instance = nullptr;
}

void QVReplayManager::clear() {
    replaying_ = false;
    recording_ = false;
    recordClock_ = 0;
    replayClock_ = 0;
    frameStartCount_ = 0;
    frameEndCount_ = 0;
    advanceCount_ = 0;
}

float QVReplayManager::frameStart(float dt) {
    ++frameStartCount_;
    return dt;
}

void QVReplayManager::frameEnd() {
    ++frameEndCount_;
}

void QVReplayManager::advanceTime() {
    ++advanceCount_;
}

} // namespace Quarvel
