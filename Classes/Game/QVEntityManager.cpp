#include "Game/QVEntityManager.h"

#include "Foundation/QVCallLog.h"
#include "Model/QVBuilding.h"

namespace Quarvel {

namespace {
QVEntityManager* instance = nullptr;
constexpr int kBaseCenterType = 14;
} // namespace

QVEntityManager* QVEntityManager::shared() {
    if (!instance) instance = new QVEntityManager();
    return instance;
}

void QVEntityManager::purge() {
    delete instance;
    instance = nullptr;
}

QVEntityManager::~QVEntityManager() {
    clear();
}

void QVEntityManager::clear() {
    tickCount_ = 0;
    tickedSeconds_ = 0;
    tickFastCount_ = 0;
    for (QVBuilding* building : buildings_) building->release();
    buildings_.clear();
}

void QVEntityManager::tick(float dt) {
    QVCallLog::note("QVEntityManager::tick");
    ++tickCount_;
    tickedSeconds_ += dt;
}

void QVEntityManager::tickFast(float) {
    QVCallLog::note("QVEntityManager::tickFast");
    ++tickFastCount_;
}

void QVEntityManager::addBuilding(QVBuilding* building) {
    if (!building) return;
    building->retain();
    buildings_.push_back(building);
}

QVBuilding* QVEntityManager::getBaseCenter() const {
    for (QVBuilding* building : buildings_) {
        if (building->getType() == kBaseCenterType) return building;
    }
    return nullptr;
}

int QVEntityManager::getBuildingCount(int type, int minimumLevel) const {
    int count = 0;
    for (const QVBuilding* building : buildings_) {
        if (building->getType() == type && building->getLevel() >= minimumLevel) ++count;
    }
    return count;
}

} // namespace Quarvel
