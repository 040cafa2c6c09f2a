#include "Engine/Unit/RTSUnitManager.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSUnitManager* instance = nullptr;
}

RTSUnitManager* RTSUnitManager::shared() {
    if (!instance) instance = new RTSUnitManager();
    return instance;
}

void RTSUnitManager::purge() {
    delete instance;
    instance = nullptr;
}

void RTSUnitManager::clear() {
    tickCount_ = 0;
    lastTickTime_ = 0;
}

void RTSUnitManager::tick(float dt) {
    QVCallLog::note("RTSUnitManager::tick");
    ++tickCount_;
    lastTickTime_ = dt;
}

void RTSUnitManager::resetTick() {
    tickCount_ = 0;
}

} // namespace Quarvel
