/*
 * Fires heroes' skills and keeps their cooldowns, use counts and rising prices. A call by hero
 * type finds the current player's hero, the checks in fireSkill decide, and applySkill then
 * launches the projectiles, raises the price and records the cast. Cooldowns are counted in
 * frames, so tick has to run once per frame. Prices are written into the shared weapon records,
 * which is why reset has to put the base prices back between battles.
 */
#include "Engine/Unit/RTSHerosUtility.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/IQVTalkingDataModel.h"
#include "Engine/IRTSBattleRecorder.h"
#include "Engine/Projectile/RTSProjectileFactory.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVLanguage.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {
RTSHerosUtility* instance = nullptr;

constexpr int kRefusalTipStyle = 1003;
// Both ends are allowed: a grid coordinate of 0 or 1600 still passes.
constexpr float kGridMax = 1600;

// The config of the hero's current weapon, or null as soon as any link from hero to config is
// absent, so callers need just one check.
RTSCfgWeapon* skillWeapon(IRTSUnit* hero) {
    IRTSWeapon* weapon = hero && hero->getModel() ? hero->getWeapon() : nullptr;
    IRTSWeaponModel* model = weapon ? weapon->getModel() : nullptr;
    return model ? model->getConfig() : nullptr;
}

// A weapon the player may fire on demand.
bool isSkill(const RTSCfgWeapon* weapon) {
    // A weapon that does not carry the disableai field counts as a skill; one that carries it as
    // false does not.
    return weapon && (!weapon->has_disableai() || weapon->disableai());
}

void refuse(const char* key) {
    IQVUIFacade::shared()->showTip(QVLanguage::shared()->getGame(key), kRefusalTipStyle);
}
} // namespace

RTSHerosUtility* RTSHerosUtility::shared() {
    if (!instance) instance = new RTSHerosUtility();
    return instance;
}

void RTSHerosUtility::purge() {
    // Pointers obtained from shared() before this are dead. The next shared() call builds a new
    // object with no cooldowns, counts or remembered prices.
    delete instance;
    instance = nullptr;
}

void RTSHerosUtility::clear() {
    // The frame counter and the last uses must be reset together, since elapsed time is their
    // difference. The base prices in baseCost_ stay, because reset still needs them.
    frameCounter_ = 0;
    lastUse_.clear();
    useCount_.clear();
}

void RTSHerosUtility::tick() {
    QVCallLog::note("RTSHerosUtility::tick");
    ++frameCounter_;
}

int64_t RTSHerosUtility::getSkillCDTotal(IRTSUnit* hero) const {
    const RTSCfgWeapon* weapon = skillWeapon(hero);
    return isSkill(weapon) ? static_cast<int64_t>(weapon->rate()) : 0;
}

// Frames since the last use, not frames left. With a rate of 300, a use at frame 100 and the
// counter at 250, this gives 150 and the skill is not ready. A type that has not fired yet reports
// the full total, so its first use is not held back.
int64_t RTSHerosUtility::getSkillCDCurrent(IRTSUnit* hero) const {
    if (!hero || !hero->getModel()) return 0;
    auto last = lastUse_.find(hero->getModel()->getType());
    if (last == lastUse_.end()) return getSkillCDTotal(hero);
    return static_cast<int64_t>(frameCounter_ - last->second);
}

void RTSHerosUtility::saveSkillCD(IRTSUnit* hero) {
    // Keyed by hero type, so heroes of the same type share one cooldown.
    if (hero && hero->getModel()) lastUse_[hero->getModel()->getType()] = frameCounter_;
}

bool RTSHerosUtility::fireSkill(const std::string& heroType) {
    RTSHero* hero = RTSUnitManager::shared()->getHeroByPlayer(heroType, RTSGame::shared()->getCurrentPlayer());
    const RTSCfgWeapon* weapon = skillWeapon(hero);
    // A missing hero gives a null weapon, which isSkill rejects before aimtype is read. Skills
    // that need a point or a unit must use the overloads that take one.
    if (!isSkill(weapon) || weapon->aimtype() != RTS_WEAPON_AIM_TYPE_NONE) return false;
    return fireSkill(heroType, platform::Vec2(0, 0), nullptr);
}

bool RTSHerosUtility::fireSkill(const std::string& heroType, const platform::Vec2& point, IRTSUnit* target) {
    RTSHero* hero = RTSUnitManager::shared()->getHeroByPlayer(heroType, RTSGame::shared()->getCurrentPlayer());
    return hero && fireSkill(static_cast<IRTSUnit*>(hero), point, target);
}

// The checks run before anything is changed, so a refused cast costs nothing. Only lack of energy
// and a running cooldown show the player a tip; the other refusals just return false.
bool RTSHerosUtility::fireSkill(IRTSUnit* hero, const platform::Vec2& point, IRTSUnit* target) {
    IRTSUnitModel* model = hero ? hero->getModel() : nullptr;
    RTSCfgWeapon* weapon = skillWeapon(hero);
    if (!model || !weapon) return false;
    // A skill without aim accepts nothing but the point (0, 0) and no target, which is what the
    // short overload passes.
    if (weapon->aimtype() == RTS_WEAPON_AIM_TYPE_NONE && (target || point.x != 0 || point.y != 0)) return false;
    if (!isSkill(weapon)) return false;
    if (weapon->has_firecost() && weapon->firecost().type() != RTS_WEAPON_FIRE_COST_TYPE_ENERGY) return false;
    const int cost = static_cast<int>(weapon->firecost().amount());
    // Compared and charged in whole points: 57.9 energy with a price of 50 leaves 7.
    const int energy = static_cast<int>(model->getEnergy());
    if (cost != 0 && energy < cost) {
        refuse("energy_lack");
        return false;
    }
    if (getSkillCDTotal(hero) > getSkillCDCurrent(hero)) {
        refuse("cd_skill");
        return false;
    }
    if (weapon->aimtype() == RTS_WEAPON_AIM_TYPE_UNIT && !target) return false;
    if (target && (target->isInvincible() || !target->getModel() || !target->getModel()->isAlive())) return false;
    const platform::Vec2 grid = QVCommUtil::layer2Grid(point);
    // The point is checked even when a target is given, so callers must pass a valid one in both
    // cases.
    if (grid.x < 0 || grid.x > kGridMax || grid.y < 0 || grid.y > kGridMax) return false;

    // Paid before applySkill, which may raise the price and the hero's maximum energy. This cast
    // is charged the price read above; the new one applies from the next cast.
    model->setEnergy(static_cast<float>(energy - cost));
    saveSkillCD(hero);
    applySkill(hero, point, target);
    // Watching a replay is no use of the skill by the player.
    if (IRTSBattleRecorder::shared()->isReplaying()) return true;
    IQVTalkingDataModel::shared()->recordHeroSkill(static_cast<int>(model->getId()), model->getType(),
                                                   std::atoi(weapon->id().c_str()));
    return true;
}

// Checks neither energy, cooldown nor target, so a caller has to settle those first. Without a
// weapon record it does nothing, and the use is neither counted nor recorded.
void RTSHerosUtility::applySkill(IRTSUnit* hero, const platform::Vec2& point, IRTSUnit* target) {
    IRTSWeapon* weapon = hero && hero->getModel() ? hero->getWeapon() : nullptr;
    IRTSWeaponModel* weaponModel = weapon ? weapon->getModel() : nullptr;
    RTSCfgWeapon* record = weaponModel ? weaponModel->getConfig() : nullptr;
    if (!record) return;
    // Reversed: the record's last effect comes first in the list given to each projectile.
    const std::vector<std::string> effects(record->effects().rbegin(), record->effects().rend());
    const platform::Vec2& p = hero->getModel()->getPosition();
    // The ground position's y becomes z in 3D, with height 0.
    const platform::Vec3 start(p.x, 0, p.y);
    // Whole numbers as the recording keeps them (through int: never -0).
    const platform::Vec3 aim(static_cast<float>(static_cast<int>(point.x)), 0, static_cast<float>(static_cast<int>(point.y)));
    // With a target the end point stays zero and the projectile gets the unit instead; the
    // recording below still receives the aimed point.
    const platform::Vec3 end = target ? platform::Vec3(0, 0, 0) : aim;
    for (uint32_t i = 0; i < record->projectilecount(); ++i) {
        RTSProjectileFactory::shared()->createProjectile(record, hero, target, nullptr, effects, start, end);
    }
    updateSkillCost(record->id(), hero);
    IRTSBattleRecorder::shared()->recordFireSkill(std::atoi(hero->getModel()->getType().c_str()),
                                                  platform::Vec2(aim.x, aim.z), target);
}

int RTSHerosUtility::getUseCount(const std::string& skillId) const {
    auto it = useCount_.find(skillId);
    return it == useCount_.end() ? 0 : it->second;
}

// Counts the use and sets the price of the next cast from the upgrade table named after the skill,
// for example "12_cost" for skill "12". The count goes up even if no table exists, in which case
// the price stays as it is.
void RTSHerosUtility::updateSkillCost(const std::string& skillId, IRTSUnit* /*hero*/) {
    const int n = ++useCount_[skillId];
    char tableId[256];
    std::snprintf(tableId, sizeof(tableId), "%s_cost", skillId.c_str());
    const RTSCfgUpgrade* table = RTSConfiguration::shared()->getUpgrade(tableId);
    if (!table || table->items_size() == 0) return;
    const RTSCfgUpgradeItem& item = table->items(0);
    if (item.levels_size() == 0) return;
    // Use n reads level n - 1, and uses past the end keep the last level. With three levels, the
    // first use reads index 0 and the fifth reads index 2.
    const RTSCfgUpgradeLevel& level = item.levels(n > item.levels_size() ? item.levels_size() - 1 : n - 1);
    const RTSCfgUpgradeProperty* costProperty = nullptr;
    for (const RTSCfgUpgradeProperty& property : level.properties()) {
        if (property.type() == RTS_PROPERTY_TYPE_WEAPON_FIRECOST) {
            costProperty = &property;
            break;
        }
    }
    if (!costProperty) return;
    const float cost = costProperty->amount();
    RTSCfgWeapon* weapon = RTSConfiguration::shared()->getWeapon(skillId);
    if (!weapon) return;
    // Changes the shared record, so all weapons pointing to it get the new price at once.
    weapon->mutable_firecost()->set_amount(static_cast<uint32_t>(cost));
    // Every hero carrying the skill can hold exactly its new price.
    for (RTSHero* hero : RTSUnitManager::shared()->getHeroes()) {
        if (!hero->getModel() || hero->getWeaponCount() == 0) continue;
        // Compares record pointers, not ids. The current weapon is tested apart from the list, so
        // it counts even if the list does not hold it.
        bool carries = skillWeapon(hero) == weapon;
        for (IRTSWeapon* w : hero->getWeapons()) {
            if (w && w->getModel() && w->getModel()->getConfig() == weapon) carries = true;
        }
        if (carries) hero->getModel()->setMaxEnergy(static_cast<float>(static_cast<int>(cost)));
    }
}

// Restores prices and maximum energy for the heroes the unit manager holds now, so they must be
// added before the call.
void RTSHerosUtility::reset() {
    clear();
    for (RTSHero* hero : RTSUnitManager::shared()->getHeroes()) {
        IRTSUnitModel* model = hero->getModel();
        if (!model || !model->getConfig()) continue;
        model->setMaxEnergy(static_cast<float>(model->getConfig()->energy().energymax()));
        std::vector<IRTSWeapon*> weapons;
        if (hero->getWeapon()) weapons.push_back(hero->getWeapon());
        for (IRTSWeapon* weapon : hero->getWeapons()) weapons.push_back(weapon);
        for (IRTSWeapon* weapon : weapons) {
            RTSCfgWeapon* record = weapon && weapon->getModel() ? weapon->getModel()->getConfig() : nullptr;
            if (!record) continue;
            auto base = baseCost_.find(record->id());
            // The first reset that meets a record remembers its price as the base. It therefore
            // has to run before any cast has raised that price; later resets reuse the remembered
            // value.
            if (base == baseCost_.end()) {
                base = baseCost_.emplace(record->id(), static_cast<int32_t>(record->firecost().amount())).first;
            }
            record->mutable_firecost()->set_amount(static_cast<uint32_t>(base->second));
            // Each weapon with a record overwrites the maximum, so the last one in the list
            // decides, and the config's energymax remains only for heroes without such a weapon.
            model->setMaxEnergy(static_cast<float>(base->second));
        }
    }
}

void RTSHerosUtility::hashState(RTSBattleHash& hash) const {
    hash.begin("heroSkills");
    // The counter goes in along with the last uses, since a cooldown depends on both.
    hash.add("frame", frameCounter_);
    for (const auto& use : lastUse_) {
        hash.add("heroType", use.first);
        hash.add("lastUse", use.second);
    }
    for (const auto& count : useCount_) {
        hash.add("skill", count.first);
        hash.add("uses", count.second);
    }
}

} // namespace Quarvel
