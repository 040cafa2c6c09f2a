#include "Engine/Army/RTSAttack.h"

#include <string>

#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVItem.h"
#include "Game/QVEntityManager.h"
#include "Model/QVBuilding.h"

namespace Quarvel {

namespace {
RTSAttack* instance = nullptr;
}

RTSAttack* RTSAttack::shared() {
    if (!instance) instance = new RTSAttack();
    return instance;
}

void RTSAttack::purge() {
    delete instance;
    instance = nullptr;
}

void RTSAttack::clear() {
    tickCount_ = 0;
    retreating_ = false;
    hasDeployUnit_ = false;
    deathCount_ = 0;
}

void RTSAttack::logDeath(IRTSUnit* unit) {
    if (unit) ++deathCount_;
}

void RTSAttack::tick() {
    QVCallLog::note("RTSAttack::tick");
    ++tickCount_;
}

bool RTSAttack::getIsResAllDie() const {
    // Resource buildings are those of item group 1.
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        const QVBuilding* building = entry.second;
        if (!RTSUnitAttributesUtil::isDamagable(std::to_string(building->getType()))) continue;
        if (!building->isBuilt() || !building->getItem() || building->getItem()->group != 1) continue;
        if (building->isAlive()) return false;
    }
    return true;
}

} // namespace Quarvel
