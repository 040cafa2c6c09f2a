#include "Foundation/QVMapManager.h"

#include "Foundation/QVMapDefaultV2.h"

namespace Quarvel {

namespace {
QVMapManager* instance = nullptr;
}

QVMapManager* QVMapManager::shared() {
    if (!instance) instance = new QVMapManager();
    return instance;
}

void QVMapManager::purge() {
    delete instance;
    instance = nullptr;
}

QVMapManager::QVMapManager() {
    maps_[QV_MAP_TYPE_DEFAULT_V2] = std::make_unique<QVMapDefaultV2>();
    currentType_ = QV_MAP_TYPE_DEFAULT_V2;
}

QVMapManager::~QVMapManager() = default;

IQVMap* QVMapManager::currentMap() {
    // An unknown type leaves an empty entry behind, as a lookup by key does.
    return maps_[currentType_].get();
}

} // namespace Quarvel
