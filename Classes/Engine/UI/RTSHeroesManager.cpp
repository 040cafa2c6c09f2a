/*
 * Looks up heroes by numeric type and lets them fire at a point on the ground. Types are turned
 * into text first, because the unit manager and the attribute lookup take string ids. Nothing
 * about the heroes is stored here, so each call asks the battle's current state.
 */
#include "Engine/UI/RTSHeroesManager.h"

#include <string>

#include <vector>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Projectile/RTSProjectileFactory.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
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

bool RTSHeroesManager::fireHeroSkill(IRTSPlayer* player, int heroId, const platform::Vec2& point) {
    RTSHero* hero = RTSUnitManager::shared()->getHeroByPlayer(std::to_string(heroId), player);
    IRTSUnitModel* model = hero ? hero->getModel() : nullptr;
    // A player without this hero, or with a dead one, fires nothing.
    if (!model || !model->isAlive() || !model->getConfig()) return false;
    for (const std::string& id : model->getConfig()->weapons()) {
        RTSConfig::RTSCfgWeapon* weapon = RTSConfiguration::shared()->getWeapon(id);
        if (!weapon || !weapon->has_firecost() ||
            weapon->firecost().type() != RTSConfig::RTS_WEAPON_FIRE_COST_TYPE_RESOURCE_5) {
            continue;
        }
        // The effects are handed over in reverse of their configured order: a, b, c arrives as c,
        // b, a.
        const std::vector<std::string> effects(weapon->effects().rbegin(), weapon->effects().rend());
        for (uint32_t i = 0; i < weapon->projectilecount(); ++i) {
            // All projectiles of the volley get the same target: the point's y becomes the world's
            // z, at height 0, so (30, 70) turns into (30, 0, 70).
            RTSProjectileFactory::shared()->createProjectile(weapon, hero, nullptr, nullptr, effects, RTS_POINT3D_NONE(),
                                                             platform::Vec3(point.x, 0, point.y));
        }
    }
    return false;
}

} // namespace Quarvel
