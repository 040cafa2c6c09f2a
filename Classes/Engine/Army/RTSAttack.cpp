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
    clearAttacker();
}

void RTSAttack::addAttacker(int container, ENTITY_DATA& entity) {
    if (container < 1) return;
    const bool hero = RTSUnitAttributesUtil::isHeroic(std::to_string(entity.t));
    auto found = containers_.find(container);
    if (found != containers_.end()) {
        std::vector<int>& values = found->second;
        const int n = values[DEPLOY_COUNT] + 1;
        values[DEPLOY_COUNT] = values[TOTAL_COUNT] = values[LIVING_COUNT] = n;
        if (hero) {
            values[SPAWN_TYPE] = entity.t;
            values[HERO_QUALITY] = entity.quality;
        } else {
            values[UNIT_TYPE] = entity.t;
        }
    } else {
        containers_[container] = {entity.t, hero ? 0 : entity.t, 1, 1, 1, hero ? entity.quality : 0};
    }
    entity.attacker = true;
    entity.c = container;
    entities_[container].push_back(entity);
}

void RTSAttack::clearAttacker() {
    containers_.clear();
    entities_.clear();
}

int RTSAttack::containerValue(int container, int index) const {
    auto found = containers_.find(container);
    return found == containers_.end() ? 0 : found->second[static_cast<size_t>(index)];
}

int RTSAttack::getCount(int container) const { return containerValue(container, LIVING_COUNT); }

int RTSAttack::getDeployCount(int container) const { return containerValue(container, DEPLOY_COUNT); }

int RTSAttack::getTotalCount(int container) const { return containerValue(container, TOTAL_COUNT); }

int RTSAttack::getSpawnUnitType(int container, bool withHero) const {
    return containerValue(container, withHero ? SPAWN_TYPE : UNIT_TYPE);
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
