#include "Engine/Unit/RTSUnitManager.h"

#include <algorithm>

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
    units_.clear();
}

void RTSUnitManager::addUnit(IRTSUnit* unit) {
    if (!unit || std::find(units_.begin(), units_.end(), unit) != units_.end()) return;
    units_.push_back(unit);
}

void RTSUnitManager::removeUnit(IRTSUnit* unit) {
    auto found = std::find(units_.begin(), units_.end(), unit);
    if (found != units_.end()) units_.erase(found);
}

void RTSUnitManager::tick(float dt) {
    ++tickCount_;
    lastTickTime_ = dt;
}

void RTSUnitManager::resetTick() {
    tickCount_ = 0;
}

} // namespace Quarvel
