#include "Game/QVEntityManager.h"

#include "Model/QVBuilding.h"

namespace Quarvel {

namespace {
QVEntityManager* s_sharedManager = nullptr;
constexpr int kBaseCenterType = 14;
} // namespace

QVEntityManager* QVEntityManager::shared() {
    if (!s_sharedManager) s_sharedManager = new QVEntityManager();
    return s_sharedManager;
}

void QVEntityManager::purge() {
    delete s_sharedManager;
    s_sharedManager = nullptr;
}

QVEntityManager::~QVEntityManager() {
    clear();
}

void QVEntityManager::clear() {
    for (QVBuilding* building : buildings_) building->release();
    buildings_.clear();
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
