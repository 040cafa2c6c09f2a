/*
 * Resolves upgrade levels to property values using the tables held by RTSConfiguration. Queries go
 * through getAmount, which reads the configured record at level 1 and the upgrade tables above it.
 * The two upgrade methods instead take the level from the owner player's RTSUpgradeLevels and
 * write the values into an effect or passive ability record. All three level paths share one
 * route: getUpgrades finds the tables, targets filters their items, and getUpgradeLevel picks the
 * entry. Values replace one another and are not summed, so the order of tables, items and
 * properties decides the result.
 */
#include "Engine/Upgrade/RTSUpgradeSystem.h"

#include "Foundation/RTSConfiguration.h"
#include "Engine/Effect/IRTSEffectModel.h"
#include "Engine/Game/IRTSPlayer.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Upgrade/RTSUpgradeLevels.h"

namespace Quarvel {

using namespace RTSConfig;

RTSUpgradeSystem* RTSUpgradeSystem::instance_ = nullptr;

namespace {

// Exact text comparison. An item that lists the same id twice still counts as one match.
bool targets(const RTSCfgUpgradeItem& item, const std::string& id) {
    for (const std::string& target : item.targets()) {
        if (target == id) return true;
    }
    return false;
}

// A list that is too short reads as 0. Only the upper bound is checked, so the index must not be
// negative; the callers here pass 0 to 3.
float amountAt(const RTSCfgEffect& effect, int index) {
    return index < effect.amounts_size() ? effect.amounts(index) : 0.0f;
}

// The skill-state types whose rate a property upgrades (the first amount of an
// add-skill-state effect holds the skill-state type).
int rateSkillStateType(RTS_PROPERTY_TYPE type) {
    switch (type) {
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_DAMAGE: return 2;
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_ARMOR: return 1;
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_WEAPON_SPEED: return 10;
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_ATTACK_RANGE: return 11;
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_MOVE_SPEED: return 9;
    default: return -1;
    }
}

// Skill-state type 13 carries damage in its amount.
constexpr float kDamageSkillStateType = 13.0f;

// Writes one upgraded value into the slot of the amounts list that the effect type gives to that
// property. A property that does not fit the effect type is ignored, and a list that is too short
// is left alone, since set_amounts may only write an existing index. For a skill-state effect the
// slots are 0 state type, 1 range, 2 time, 3 probability and 4 value.
void applyProperty(RTSCfgEffect* effect, RTS_PROPERTY_TYPE type, float v) {
    const int count = effect->amounts_size();
    const RTS_EFFECT_TYPE kind = effect->type();
    const bool skillState = kind == RTS_EFFECT_TYPE_ADD_SKILL_STATE;
    switch (type) {
    case RTS_PROPERTY_TYPE_DAMAGE:
        if (kind == RTS_EFFECT_TYPE_LIFE && count >= 1) {
            // For a life effect the damage is the first amount; a skill-state effect keeps it in
            // slot 4, because slot 0 holds the state type.
            effect->set_amounts(0, v);
        } else if (skillState && count >= 5 && effect->amounts(0) == kDamageSkillStateType) {
            effect->set_amounts(4, v);
        }
        break;
    case RTS_PROPERTY_TYPE_SPLASH:
        if ((kind == RTS_EFFECT_TYPE_LIFE || skillState || kind == RTS_EFFECT_TYPE_SHOCK) && count >= 2) {
            effect->set_amounts(1, v);
        }
        break;
    case RTS_PROPERTY_TYPE_SKILLSTATE_TIME:
        if (skillState && count >= 3) effect->set_amounts(2, v);
        break;
    case RTS_PROPERTY_TYPE_DOT_TIME:
        if ((kind == RTS_EFFECT_TYPE_ADD_DOT || kind == RTS_EFFECT_TYPE_ADD_ANIMATION) && count >= 1) {
            effect->set_amounts(0, v);
        }
        break;
    case RTS_PROPERTY_TYPE_EFFECT_PROBABILITY:
        // The probability is a field of its own, not a slot in the amounts, so it applies to every
        // effect type.
        effect->set_probability(v);
        break;
    case RTS_PROPERTY_TYPE_SKILLSTATE_PROBABILITY:
        if (skillState && count >= 4) effect->set_amounts(3, v);
        break;
    case RTS_PROPERTY_TYPE_EFFECT_ENERGY:
        if (kind == RTS_EFFECT_TYPE_ENERGY && count >= 1) effect->set_amounts(0, v);
        break;
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_DAMAGE:
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_ARMOR:
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_WEAPON_SPEED:
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_ATTACK_RANGE:
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_MOVE_SPEED:
        // The state type must match the property: a move speed rate maps to 9, so it changes slot
        // 4 only when slot 0 is 9. Otherwise an armor upgrade could overwrite a speed value in the
        // same slot.
        if (skillState && count >= 5 && effect->amounts(0) == static_cast<float>(rateSkillStateType(type))) {
            effect->set_amounts(4, v);
        }
        break;
    case RTS_PROPERTY_TYPE_SKILLSTATE_RANGE:
        if (skillState && count >= 5) effect->set_amounts(1, v);
        break;
    case RTS_PROPERTY_TYPE_EFFECT_LIFE_SHIELD:
        if (kind == RTS_EFFECT_TYPE_ADD_LIFE_SHIELD && count >= 3) effect->set_amounts(0, v);
        break;
    default:
        break;
    }
}

} // namespace

RTSUpgradeSystem* RTSUpgradeSystem::shared() {
    if (!instance_) instance_ = new RTSUpgradeSystem();
    return instance_;
}

// Also ends the life of the list returned by getDicKeys, so references to it must not outlive this
// call.
void RTSUpgradeSystem::purge() {
    delete instance_;
    instance_ = nullptr;
}

const RTSCfgUpgradeLevel* RTSUpgradeSystem::getUpgradeLevel(const RTSCfgUpgradeItem* item, int level) const {
    // With 3 entries, level 2 reads entry 0 and level 4 reads entry 2, while level 5 exceeds 3 + 1
    // and gives null.
    if (!item || level <= 1 || level > item->levels_size() + 1) return nullptr;
    return &item->levels(level - 2);
}

float RTSUpgradeSystem::getUpgradeLevelPropertyAmount(const RTSCfgUpgradeProperty* property, float fallback) const {
    // The fallback stands in for a null property only; an amount of 0 is returned as it is.
    return property ? property->amount() : fallback;
}

void RTSUpgradeSystem::getUpgrades(const std::string& targetId, std::vector<RTSCfgUpgrade*>& out) const {
    const RTSConfiguration* configuration = RTSConfiguration::shared();
    RTSConfiguration::Position position = configuration->first();
    RTSCfgUpgrade* upgrade = nullptr;
    while (configuration->getNext(position, upgrade)) {
        for (const RTSCfgUpgradeItem& item : upgrade->items()) {
            // A table with two matching items is added twice, and callers then walk all its items
            // twice. That does no harm while values are replaced; a caller that added them up
            // would count them double.
            if (targets(item, targetId)) out.push_back(upgrade);
        }
    }
}

// Groups the properties by the kind of record the id names (effect, weapon, unit or passive
// ability), looks that record up once and then picks the field. The same id text can therefore be
// read from different tables depending on the property.
float RTSUpgradeSystem::getAmount(RTS_PROPERTY_TYPE type, const std::string& id) const {
    const RTSConfiguration* configuration = RTSConfiguration::shared();
    // Absent optional numbers count as missing: an absent masked field would read as the
    // unmasked image of 0, not as 0.
    switch (type) {
    case RTS_PROPERTY_TYPE_DAMAGE:
    case RTS_PROPERTY_TYPE_SPLASH: {
        const RTSCfgEffect* effect = configuration->getEffect(id);
        if (!effect || effect->type() != RTS_EFFECT_TYPE_LIFE) return 0.0f;
        // A life effect keeps its damage in amount 0 and its splash in amount 1, the same slots
        // applyProperty writes.
        return amountAt(*effect, type == RTS_PROPERTY_TYPE_DAMAGE ? 0 : 1);
    }
    case RTS_PROPERTY_TYPE_WEAPON_SPEED:
    case RTS_PROPERTY_TYPE_WEAPON_RANGE:
    case RTS_PROPERTY_TYPE_RATE:
    case RTS_PROPERTY_TYPE_PROJECTILE_COUNT:
    case RTS_PROPERTY_TYPE_WEAPON_FIRECOST: {
        const RTSCfgWeapon* weapon = configuration->getWeapon(id);
        if (!weapon) return 0.0f;
        switch (type) {
        // Weapon speed reads the weapon's rate field, while the rate property below reads
        // projectilerate; the two are easily swapped.
        case RTS_PROPERTY_TYPE_WEAPON_SPEED: return weapon->has_rate() ? static_cast<float>(weapon->rate()) : 0.0f;
        case RTS_PROPERTY_TYPE_WEAPON_RANGE:
            return weapon->has_maxrange() ? static_cast<float>(weapon->maxrange()) : 0.0f;
        case RTS_PROPERTY_TYPE_RATE:
            return weapon->has_projectilerate() ? static_cast<float>(weapon->projectilerate()) : 0.0f;
        case RTS_PROPERTY_TYPE_PROJECTILE_COUNT:
            return weapon->has_projectilecount() ? static_cast<float>(weapon->projectilecount()) : 0.0f;
        // Stands for the fire cost, the one type of the outer group not named above. A type added
        // to that group needs its own case here, or it would return the fire cost.
        default:
            return weapon->has_firecost() && weapon->firecost().has_amount()
                       ? static_cast<float>(weapon->firecost().amount())
                       : 0.0f;
        }
    }
    case RTS_PROPERTY_TYPE_MOVE_SPEED:
    case RTS_PROPERTY_TYPE_SIGHT:
    case RTS_PROPERTY_TYPE_LIFE:
    case RTS_PROPERTY_TYPE_ENERGY:
    case RTS_PROPERTY_TYPE_FOOD_GROUND:
    case RTS_PROPERTY_TYPE_FOOD_AIR:
    case RTS_PROPERTY_TYPE_REPAIRTIME: {
        const RTSCfgUnit* unit = configuration->getUnit(id);
        if (!unit) return 0.0f;
        switch (type) {
        case RTS_PROPERTY_TYPE_MOVE_SPEED:
            return unit->has_mover() && unit->mover().has_speed() ? unit->mover().speed() : 0.0f;
        case RTS_PROPERTY_TYPE_SIGHT: return unit->has_sight() ? static_cast<float>(unit->sight()) : 0.0f;
        case RTS_PROPERTY_TYPE_LIFE:
            return unit->has_life() && unit->life().has_lifemax() ? static_cast<float>(unit->life().lifemax()) : 0.0f;
        case RTS_PROPERTY_TYPE_ENERGY:
            return unit->has_energy() && unit->energy().has_energymax()
                       ? static_cast<float>(unit->energy().energymax())
                       : 0.0f;
        case RTS_PROPERTY_TYPE_FOOD_GROUND:
            return unit->has_foodground() ? static_cast<float>(unit->foodground()) : 0.0f;
        case RTS_PROPERTY_TYPE_FOOD_AIR: return unit->has_foodair() ? static_cast<float>(unit->foodair()) : 0.0f;
        // Stands for the repair time in the same way, so a new unit property must be named before
        // it.
        default: return unit->has_repairtime() ? static_cast<float>(unit->repairtime()) : 0.0f;
        }
    }
    case RTS_PROPERTY_TYPE_SKILLSTATE_TIME:
    case RTS_PROPERTY_TYPE_SKILLSTATE_PROBABILITY: {
        const RTSCfgEffect* effect = configuration->getEffect(id);
        if (!effect || effect->type() != RTS_EFFECT_TYPE_ADD_SKILL_STATE) return 0.0f;
        // Slots 2 and 3 of a skill-state effect, matching the ones applyProperty writes for time
        // and probability.
        return amountAt(*effect, type == RTS_PROPERTY_TYPE_SKILLSTATE_TIME ? 2 : 3);
    }
    case RTS_PROPERTY_TYPE_DOT_TIME: {
        const RTSCfgEffect* effect = configuration->getEffect(id);
        return effect && effect->type() == RTS_EFFECT_TYPE_ADD_DOT ? amountAt(*effect, 0) : 0.0f;
    }
    case RTS_PROPERTY_TYPE_EFFECT_PROBABILITY: {
        const RTSCfgEffect* effect = configuration->getEffect(id);
        return effect && effect->has_probability() ? effect->probability() : 0.0f;
    }
    case RTS_PROPERTY_TYPE_EFFECT_ENERGY: {
        const RTSCfgEffect* effect = configuration->getEffect(id);
        return effect && effect->type() == RTS_EFFECT_TYPE_ENERGY ? amountAt(*effect, 0) : 0.0f;
    }
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_DAMAGE:
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_ARMOR:
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_WEAPON_SPEED:
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_ATTACK_RANGE:
    case RTS_PROPERTY_TYPE_SKILLSTATE_RATE_MOVE_SPEED: {
        const RTSCfgEffect* effect = configuration->getEffect(id);
        return effect && effect->type() == RTS_EFFECT_TYPE_ADD_SKILL_STATE && effect->amounts_size() > 4
                   ? effect->amounts(4)
                   : 0.0f;
    }
    case RTS_PROPERTY_TYPE_EVENT_LIFERATE: {
        const RTSCfgPassiveAbility* ability = configuration->getPassiveAbility(id);
        if (!ability || ability->eventamounts_size() < 1) return 0.0f;
        // The first event amount is a life rate only for the two group-life events; for any other
        // event the answer is 0.
        const RTS_UNIT_EVENT event = ability->event();
        return event == RTS_UNIT_EVENT_GROUP_LIFE_RATE_LESS || event == RTS_UNIT_EVENT_GROUP_LIFE_RATE_MORE
                   ? ability->eventamounts(0)
                   : 0.0f;
    }
    case RTS_PROPERTY_TYPE_EFFECT_LIFE_SHIELD: {
        const RTSCfgEffect* effect = configuration->getEffect(id);
        return effect && effect->type() == RTS_EFFECT_TYPE_ADD_LIFE_SHIELD ? amountAt(*effect, 0) : 0.0f;
    }
    default:
        return 0.0f;
    }
}

float RTSUpgradeSystem::getAmount(RTS_PROPERTY_TYPE type, const std::string& id, int level, float base,
                                  IRTSUnit* /*owner*/) const {
    // This is the only path to the configured amount. Above level 1 the search starts from the
    // caller's base, so a caller who wants the configured amount as the fallback must pass it in.
    if (level <= 1) return getAmount(type, id);
    float result = base;
    std::vector<RTSCfgUpgrade*> upgrades;
    getUpgrades(id, upgrades);
    for (const RTSCfgUpgrade* upgrade : upgrades) {
        for (const RTSCfgUpgradeItem& item : upgrade->items()) {
            if (!targets(item, id)) continue;
            const RTSCfgUpgradeLevel* record = getUpgradeLevel(&item, level);
            if (!record) continue;
            for (const RTSCfgUpgradeProperty& property : record->properties()) {
                // No early exit, so later matches win: with a base of 0 and matching properties of
                // 120 and then 150, the result is 150. If nothing matches, the base is returned.
                if (property.type() == type) result = property.amount();
            }
        }
    }
    return result;
}

// Looks up the level of each table that targets the effect and writes the matching properties into
// the model's record. Nothing is reset first: at level 1 no entry is found, so values written by
// an earlier call stay in place.
void RTSUpgradeSystem::upgrade(IRTSEffectModel* effectModel, IRTSUnit* unit) const {
    if (!effectModel || !unit || !unit->getOwnerPlayer() || !effectModel->getConfig()) return;
    const RTSUpgradeLevels* levels = unit->getOwnerPlayer()->getUpgradeLevels();
    if (!levels) return;
    // A unit without a model is looked up as id 0 among the per-unit records, which normally gives
    // level 1 and so no change.
    const uint32_t unitId = unit->getModel() ? unit->getModel()->getId() : 0;
    RTSCfgEffect* effect = effectModel->getConfig();
    const std::string effectId = effect->id();

    std::vector<RTSCfgUpgrade*> upgrades;
    getUpgrades(effectId, upgrades);
    for (const RTSCfgUpgrade* upgrade : upgrades) {
        // Only the unit's own level counts here, whatever the item's apply type; a player-wide
        // level has no influence on effects.
        const int level = levels->getLevel(upgrade->id(), unitId);
        for (const RTSCfgUpgradeItem& item : upgrade->items()) {
            if (!targets(item, effectId)) continue;
            const RTSCfgUpgradeLevel* record = getUpgradeLevel(&item, level);
            if (!record) continue;
            for (const RTSCfgUpgradeProperty& property : record->properties()) {
                applyProperty(effect, property.type(), property.amount());
            }
        }
    }
}

// Unlike the effect overload, this one requires a unit model, and it weighs the player-wide level
// as well as the unit's own.
void RTSUpgradeSystem::upgrade(RTSCfgPassiveAbility* ability, IRTSUnit* unit) const {
    if (!ability || !unit || !unit->getOwnerPlayer() || !unit->getModel()) return;
    const RTSUpgradeLevels* levels = unit->getOwnerPlayer()->getUpgradeLevels();
    if (!levels) return;
    const uint32_t unitId = unit->getModel()->getId();
    const std::string abilityId = ability->id();

    std::vector<RTSCfgUpgrade*> upgrades;
    getUpgrades(abilityId, upgrades);
    for (const RTSCfgUpgrade* upgrade : upgrades) {
        const int playerLevel = levels->getLevel(upgrade->id());
        const int unitLevel = levels->getLevel(upgrade->id(), unitId);
        for (const RTSCfgUpgradeItem& item : upgrade->items()) {
            if (!targets(item, abilityId)) continue;
            // The item decides whose level counts. With unit level 3 and player level 1, a unit
            // item reads entry 1 of its levels, while any other item finds no entry and changes
            // nothing.
            const int level = item.apply() == RTS_UPGRADE_APPLY_TYPE_UNIT ? unitLevel : playerLevel;
            const RTSCfgUpgradeLevel* record = getUpgradeLevel(&item, level);
            if (!record) continue;
            for (const RTSCfgUpgradeProperty& property : record->properties()) {
                if (property.type() != RTS_PROPERTY_TYPE_EVENT_LIFERATE) continue;
                const RTS_UNIT_EVENT event = ability->event();
                // The same event check as in getAmount, so the amount is overwritten only where it
                // holds a group life rate. The size check keeps the write inside the list.
                if ((event == RTS_UNIT_EVENT_GROUP_LIFE_RATE_LESS || event == RTS_UNIT_EVENT_GROUP_LIFE_RATE_MORE) &&
                    ability->eventamounts_size() >= 1) {
                    ability->set_eventamounts(0, property.amount());
                }
            }
        }
    }
}

const std::vector<std::string>& RTSUpgradeSystem::getDicKeys(int /*kind*/, const std::string& id) {
    // Cleared first so that an unknown id returns an empty list and not the keys of the previous
    // call.
    dicKeys_.clear();
    const RTSConfiguration* configuration = RTSConfiguration::shared();
    // The passive ability wins when a weapon has the same id. The kind argument plays no part in
    // the choice.
    if (const RTSCfgPassiveAbility* ability = configuration->getPassiveAbility(id)) {
        dicKeys_.assign(ability->dictkeys().begin(), ability->dictkeys().end());
    } else if (const RTSCfgWeapon* weapon = configuration->getWeapon(id)) {
        dicKeys_.assign(weapon->dictkeys().begin(), weapon->dictkeys().end());
    }
    return dicKeys_;
}

} // namespace Quarvel
