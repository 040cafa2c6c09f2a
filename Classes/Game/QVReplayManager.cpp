#include "Game/QVReplayManager.h"

#include "Foundation/QVCallLog.h"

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
    QVCallLog::note("QVReplayManager::frameStart");
    ++frameStartCount_;
    return dt;
}

void QVReplayManager::frameEnd() {
    QVCallLog::note("QVReplayManager::frameEnd");
    ++frameEndCount_;
}

void QVReplayManager::advanceTime() {
    ++advanceCount_;
}

} // namespace Quarvel
