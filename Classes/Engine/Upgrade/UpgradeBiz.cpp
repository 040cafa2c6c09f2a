/*
 * Turns the levels of a battle's units into per-unit entries of their player's upgrade levels by
 * walking the configured upgrade tables. Unit and star levels go straight to the tables that
 * target the unit's type, while a skill level first needs the skill resolved into its effect ids,
 * which are then matched against the table targets. The three static maps, keyed by unit id,
 * remember what was set, and updateSkills reads all of them back. A unit's level or star level
 * therefore has to be set before its skills, and clear has to run before unit ids are used again.
 */
#include "Engine/Upgrade/UpgradeBiz.h"

#include <algorithm>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/IRTSPlayer.h"
#include "Engine/Upgrade/RTSUpgradeLevels.h"

namespace Quarvel {

using namespace RTSConfig;

std::map<uint32_t, int32_t> UpgradeBiz::unitLevels_;
std::map<uint32_t, int32_t> UpgradeBiz::unitStarLevels_;
std::map<uint32_t, int32_t> UpgradeBiz::skillLevels_;

void UpgradeBiz::clear() {
    unitLevels_.clear();
    unitStarLevels_.clear();
    skillLevels_.clear();
}

void UpgradeBiz::setUnitLevel(IRTSPlayer* player, const std::string& unitType, int32_t level, uint32_t unitId) {
    if (!player || level <= 0 || !RTSConfiguration::shared()->getUnit(unitType)) return;
    unitLevels_[unitId] = level;
    setLevelsByType(player, unitType, level, unitId, RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL);
}

void UpgradeBiz::setUnitStarLevel(IRTSPlayer* player, const std::string& unitType, int32_t starLevel,
                                  uint32_t unitId) {
    if (!player || starLevel <= 0 || !RTSConfiguration::shared()->getUnit(unitType)) return;
    unitStarLevels_[unitId] = starLevel;
    setLevelsByType(player, unitType, starLevel, unitId, RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_STAR_LEVEL);
}

void UpgradeBiz::setLevelsByType(IRTSPlayer* player, const std::string& unitType, int32_t level, uint32_t unitId,
                                 int levelType) {
    RTSUpgradeLevels* levels = player->getUpgradeLevels();
    if (!levels) return;
    const RTSConfiguration* configuration = RTSConfiguration::shared();
    RTSConfiguration::Position position = configuration->first();
    RTSCfgUpgrade* upgrade = nullptr;
    while (configuration->getNext(position, upgrade)) {
        // The targets are read from a table's first item only, so a table without items is passed
        // over before items(0) is touched.
        if (upgrade->items_size() == 0 || upgrade->leveltype() != levelType) continue;
        for (const std::string& target : upgrade->items(0).targets()) {
            if (target == unitType) levels->setLevel(upgrade->id(), level, unitId);
        }
    }
}

void UpgradeBiz::setSkillLevel(IRTSPlayer* player, const std::string& skillId, int32_t level, uint32_t unitId) {
    if (!player) return;
    // A level of 1 or less is not stored, but the update below still runs, because the skill's
    // effects can also take their level from the unit or star level.
    if (level > 1) {
        const RTSConfiguration* configuration = RTSConfiguration::shared();
        if (!configuration->getWeapon(skillId) && !configuration->getPassiveAbility(skillId)) return;
        skillLevels_[unitId] = level;
    }
    updateSkills(player, skillId, unitId);
}

void UpgradeBiz::updateSkills(IRTSPlayer* player, const std::string& skillId, uint32_t unitId) {
    if (!player || !player->getUpgradeLevels()) return;
    const int32_t unitLevel = getUnitLevel(unitId);
    const int32_t starLevel = getUnitStarLevel(unitId);
    const int32_t skillLevel = getSkillLevel(unitId);
    // A skill level alone sets nothing: the unit needs a recorded unit or star level first, and an
    // unrecorded one reads as 0.
    if (unitLevel <= 0 && starLevel <= 0) return;

    std::set<std::string> visited;
    std::vector<std::string> effects;
    getSkillEffects(skillId, visited, effects);

    RTSUpgradeLevels* levels = player->getUpgradeLevels();
    const RTSConfiguration* configuration = RTSConfiguration::shared();
    RTSConfiguration::Position position = configuration->first();
    RTSCfgUpgrade* upgrade = nullptr;
    // A table whose own level source is 1 or less (and every use-counter table) takes the
    // level of the last table, in id order, that had a level of its own.
    int32_t carried = 0;
    while (configuration->getNext(position, upgrade)) {
        if (upgrade->items_size() == 0) continue;
        int32_t own = 0;
        switch (upgrade->leveltype()) {
        case RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL: own = unitLevel; break;
        case RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_STAR_LEVEL: own = starLevel; break;
        case RTS_UPGRADE_LEVEL_TYPE_BY_CURRENT_LEVEL: own = skillLevel; break;
        default: own = 0; break;
        }
        int32_t level = 0;
        // With unit level 5, star level 1 and skill level 3, tables in the order unit, star,
        // skill, use-counter get 5, 5, 3 and 3. A table met before any own level above 1 is
        // skipped.
        if (own > 1) {
            level = own;
            // Carried on even when this table targets none of the skill's effects, so the order of
            // the tables matters and not just which of them match.
            carried = own;
        } else if (carried > 1) {
            level = carried;
        } else {
            continue;
        }
        for (const std::string& target : upgrade->items(0).targets()) {
            if (std::find(effects.begin(), effects.end(), target) != effects.end()) {
                levels->setLevel(upgrade->id(), level, unitId);
                // One matching target is enough, since the level is set for the whole table.
                break;
            }
        }
    }
}

void UpgradeBiz::getSkillEffects(const std::string& skillId, std::set<std::string>& visited,
                                 std::vector<std::string>& effects) {
    if (visited.count(skillId)) return;
    const RTSConfiguration* configuration = RTSConfiguration::shared();
    // An id is looked up both as a weapon and as a passive ability. The visited test stands only
    // at the entry, so marking the weapon does not keep the ability branch from running.
    if (const RTSCfgWeapon* weapon = configuration->getWeapon(skillId)) {
        visited.insert(skillId);
        for (const std::string& effectId : weapon->effects()) addEffect(effectId, visited, effects);
    }
    if (const RTSCfgPassiveAbility* ability = configuration->getPassiveAbility(skillId)) {
        // Marked too, so that an ability whose effect fires the ability again cannot
        // recurse without end; visiting it twice would only repeat its effect ids.
        visited.insert(skillId);
        for (const std::string& effectId : ability->effects()) addEffect(effectId, visited, effects);
        for (const std::string& effectId : ability->elseeffects()) addEffect(effectId, visited, effects);
    }
}

void UpgradeBiz::addEffect(const std::string& effectId, std::set<std::string>& visited,
                           std::vector<std::string>& effects) {
    const RTSCfgEffect* effect = RTSConfiguration::shared()->getEffect(effectId);
    if (effect && effect->type() == RTS_EFFECT_TYPE_FIRE_WEAPON && effect->params_size() >= 1) {
        // The first parameter of a fire-weapon effect is taken as the id of the skill it fires.
        // That skill's effects are added before the firing effect itself, and ids may repeat,
        // which does not matter to updateSkills as it only asks whether an id is present.
        getSkillEffects(effect->params(0), visited, effects);
    }
    effects.push_back(effectId);
}

} // namespace Quarvel
