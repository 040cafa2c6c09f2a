#include "Model/QVResourceFactory.h"

#include "Foundation/QVData.h"
#include "Game/QVGameWorld.h"

namespace Quarvel {

namespace {
// A cycle of 0 or less counts as an hour.
constexpr int kDefaultCycle = 3600;
}

QVResourceFactory::QVResourceFactory(QVData* record) : QVBuilding(record) {
    if (!record) return;
    stored_ = record->getFloat("st");
    producing_ = !record->hasProperty("pr") || record->getInteger("pr") == 1;
}

float QVResourceFactory::getProduction(int seconds) {
    if (!item_) return 0;
    const int level = static_cast<int>(getLevel()) - 1;
    const float produce = static_cast<float>(item_->get("produce", level));
    int cycle = item_->get("cycleTime", level);
    if (cycle <= 0) cycle = kDefaultCycle;
    return produce * static_cast<float>(seconds) * QVGameWorld::shared()->getPowerAddition(2) /
           static_cast<float>(cycle);
}

} // namespace Quarvel
