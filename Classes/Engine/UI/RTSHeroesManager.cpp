#include "Engine/UI/RTSHeroesManager.h"

#include <string>

#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/RTSUnitManager.h"

namespace Quarvel {

namespace {
RTSHeroesManager* instance = nullptr;
}

RTSHeroesManager* RTSHeroesManager::shared() {
    if (!instance) instance = new RTSHeroesManager();
    return instance;
}

void RTSHeroesManager::purge() {
    delete instance;
    instance = nullptr;
}

bool RTSHeroesManager::isAttached(IRTSPlayer* player, int heroType) {
    return RTSUnitManager::shared()->getHeroByPlayer(std::to_string(heroType), player) != nullptr;
}

bool RTSHeroesManager::isHero(int unitType) {
    return RTSUnitAttributesUtil::isHeroic(std::to_string(unitType));
}

} // namespace Quarvel
