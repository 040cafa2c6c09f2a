/*
 * Changes the life of one target or of every unit found in an area, as damage when the amount is
 * negative and as healing when positive. applyEffect may first roll one hit chance for the whole
 * effect, then builds a base value from the attacker's bonuses, gathers the units and works out a
 * separate delta for each from distance, share of maximum life and the unit's own states. Results
 * go out through adjustHealth, ability events, hit pictures and the debug log. Since states and
 * the hit roll draw from chance, the order of the reads is part of the result and must not be
 * rearranged.
 */
#include "Engine/Effect/RTSLifeEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Display/IRTSDisplay.h"
#include "Engine/Effect/IRTSEffectModel.h"
#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Effect/RTSEffectRecord.h"
#include "Engine/Effect/RTSHitEffect.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/SkillState/RTSSkillStateAmount.h"
#include "Engine/SkillState/RTSSkillStateRate.h"
#include "Engine/SkillState/RTSSkillStateRateAndID.h"
#include "Engine/Target/RTSFindTarget.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Engine/QVDebugLogManager.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {

RTSLifeEffect* instance = nullptr;

// Amounts at or below this size count as zero, so the tests need no exact float comparison.
constexpr float kEpsilon = 1.1920929e-7f;
constexpr int kStateArmour = 1;   // QV_ENGINE_SKILL_STATE
constexpr int kStateDamageBonus = 2;
constexpr int kStateRecoil = 8;
constexpr int kStateFlatDealt = 13;
constexpr int kStateFlatTaken = 14;
constexpr int kStateCharges = 15;

// Each read draws the chances of the states it finds, so the two reads are sequenced: a
// replay must draw in the order the recording did, whatever the compiler.
float rateOf(IRTSUnit* unit, int type, const std::string& effectId) {
    const float rate = RTSSkillStateRate::addAmount(unit, type);
    const float keyed = RTSSkillStateRateAndID::addAmount(unit, type, effectId);
    return rate + keyed;
}

// Spends one charge of the unit's absorbing state; false when it has none left.
bool spendCharge(IRTSUnit* unit) {
    // A charge is spent whole: a state holding 3 is left with 2. Calling this changes the unit, so
    // it must come last in any condition that uses it.
    IRTSSkillState* charges = RTSSkillStateAmount::getStateNotZero(unit, kStateCharges);
    if (!charges) return false;
    charges->setSkillStateAmount(0, std::trunc(charges->getSkillStateAmount(0)) - 1);
    return true;
}

// Does nothing for a null unit or one without a model, so callers may pass a missing source. With
// withMover set, speeds are logged and invincibility is reported as false; otherwise the speeds
// stay 0.
void logUnit(DEBUGLOG_TYPE type, IRTSUnit* unit, float attack, float bonus, int defence, bool withMover) {
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    if (!model) return;
    float speed = 0;
    float maxSpeed = 0;
    if (withMover && unit->getMover() && unit->getMover()->getModel()) {
        speed = unit->getMover()->getModel()->getSpeed();
        maxSpeed = unit->getMover()->getModel()->getMaxSpeed();
    }
    QVDebugLogManager::shared()->recordInfo(type, unit, attack, bonus, static_cast<int>(model->getLife()), defence,
                                            static_cast<int>(model->getMaxLife()), 0, speed, maxSpeed,
                                            withMover ? false : unit->isInvincible());
}

bool isAlive(IRTSUnit* unit) { return unit->getModel() && unit->getModel()->isAlive(); }

// The struck unit type's hit pictures jump from the effect's centre, farther for an area
// hit. They are only drawn and draw from the general generator: no battle state changes.
void showHitPictures(IRTSUnit* unit, const platform::Vec2& center, bool area) {
    const RTSCfgUnit* type = unit->getModel() ? unit->getModel()->getConfig() : nullptr;
    if (!type) return;
    for (int i = 0; i < type->hiteffects_size(); ++i) {
        RTSHitEffect::shared()->doEffect(center, 3, area ? 200 : 100, 30, type->hiteffects(i));
    }
}

} // namespace

RTSLifeEffect* RTSLifeEffect::shared() {
    if (!instance) instance = new RTSLifeEffect();
    return instance;
}

// The next shared() call builds a new object, so a pointer kept from before a purge must not be
// used.
void RTSLifeEffect::purge() {
    delete instance;
    instance = nullptr;
}

// Picks between a flat amount and a share of life; a zero on either side yields the other. With
// the same sign, size decides: -50 against -80 gives -80 for MORE and -50 for LESS.
float RTSLifeEffect::getActualLifeDelta(float value, float share, int type) {
    if (std::fabs(value) < kEpsilon) return std::fabs(share) < kEpsilon ? 0.0f : share;
    if (std::fabs(share) < kEpsilon) return value;
    if ((value > 0) == (share > 0)) {
        if (type == RTS_LIFE_PERCENTAGE_TYPE_MORE) return std::fabs(value) >= std::fabs(share) ? value : share;
        if (type == RTS_LIFE_PERCENTAGE_TYPE_LESS) return std::fabs(value) <= std::fabs(share) ? value : share;
        return 0;
    }
    // With opposite signs the sizes no longer matter: MORE takes the positive one and LESS the
    // negative one.
    if (type == RTS_LIFE_PERCENTAGE_TYPE_MORE) return value > 0 ? value : share;
    if (type == RTS_LIFE_PERCENTAGE_TYPE_LESS) return value < 0 ? value : share;
    return 0;
}

// Runs in a straight line from c0 at minRange to c1 at maxRange: 0.2 and 0.8 over 100 to 300 give
// 0.5 at distance 200. Distances outside the range are extrapolated, not clamped. Equal ranges
// return 1, which also avoids dividing by zero.
float RTSLifeEffect::getHitChance(float c0, float c1, int minRange, int maxRange, float distance) {
    if (maxRange == minRange) return 1;
    return c0 + (c1 - c0) * (distance - static_cast<float>(minRange)) / static_cast<float>(maxRange - minRange);
}

void RTSLifeEffect::applyEffect(IRTSEffectModel* model) {
    if (!model) return;
    IRTSPlayer* player = model->getPlayer();
    const RTSCfgEffect* definition = model->getConfig();
    if (!player || !definition || definition->amounts_size() == 0) return;
    IRTSUnit* source = model->getSourceUnit();
    IRTSUnit* target = model->getTargetUnit();
    const platform::Vec2 center = RTSEffectFactory::getCenter(model);
    if (center == RTS_POINT_NONE()) return;
    const std::string& effectId = definition->id();
    const int count = definition->amounts_size();

    // Hit chance by distance, drawn once for the whole effect.
    if (count > 5 && source && source->getModel()) {
        const float c0 = definition->amounts(5);
        float c1 = count > 6 ? definition->amounts(6) : 0.0f;
        const bool asked = count == 6 ? c0 > kEpsilon : (c0 > kEpsilon || c1 > kEpsilon);
        c1 = std::min(c1, 1.0f);
        IRTSWeaponModel* weapon = source->getWeapon() ? source->getWeapon()->getModel() : nullptr;
        // The roll happens only when the chance grows with distance; otherwise nothing is drawn
        // and the effect goes on. Without a weapon both ranges are 0, so the chance is 1, yet a
        // number is still drawn.
        if (asked && c1 > c0) {
            const int m = weapon ? static_cast<int>(std::trunc(weapon->getMinRange())) : 0;
            const int M = weapon ? static_cast<int>(std::trunc(weapon->getMaxRange())) : 0;
            const float d = source->getModel()->getPosition().distance(center);
            const float c = getHitChance(c0, c1, m, M, d);
            QVRandom* random = QVGlobals::shared()->battleRandom;
            // The chance is rolled in ten-thousandths, so 0.5 becomes 5000. A miss, or no battle
            // generator, ends the effect for all units before any state is read.
            if (!random || !random->getProbability(static_cast<int32_t>(std::trunc(c * 10000)), 10000)) return;
        }
    }

    // The attacker's bonuses.
    const float atk = 1 + rateOf(source, kStateDamageBonus, effectId);
    float value = definition->amounts(0) * atk;
    const float dealt = RTSSkillStateAmount::addAmount(source, kStateFlatDealt, effectId);
    // Flat bonuses smaller than one point are ignored.
    if (dealt >= 1 || dealt <= -1) value += dealt;
    // The configured sign decides here, so a bonus cannot turn damage into healing: -10 with +15
    // becomes -1, and -7.8 becomes -7.
    if (definition->amounts(0) < 0) value = std::min(std::trunc(value), -1.0f);
    if (std::fabs(value) < kEpsilon) return;

    const int radius = static_cast<int>(std::trunc(RTSEffectRecord::amount(*definition, 1)));
    const int mode = count >= 4 ? static_cast<int>(std::trunc(definition->amounts(3))) : 0;
    std::vector<IRTSUnit*> units;
    if (radius > 0) {
        // Area damage never hits its own source; area healing may heal it.
        RTSFindTarget::shared()->getTargets(player, value < 0 ? source : nullptr, center,
                                            RTSEffectRecord::staticRequired(*definition),
                                            RTSEffectRecord::staticExcluded(*definition),
                                            RTSEffectRecord::dynamicRequired(*definition), 0,
                                            static_cast<float>(radius), model->getTargetPriorities(),
                                            QV_ENGINE_FIND_TARGET_ORDER_DISTANCE, units, 0);
    }
    // The explicit target is hit even with no radius, and without passing the area search's
    // filters. The find keeps it from being struck twice.
    if (target && std::find(units.begin(), units.end(), target) == units.end()) units.push_back(target);
    // Zero, or a missing fifth amount, turns the weakening by distance on; any other whole number
    // turns it off.
    const int falloff = count >= 5 ? static_cast<int>(std::trunc(definition->amounts(4))) : 0;
    const float share = RTSEffectRecord::amount(*definition, 2);

    for (IRTSUnit* u : units) {
        if (!u->getModel() || !RTSEffectFactory::matchTargetId(u, definition)) continue;
        logUnit(DEBUGLOG_TYPE_BEFORE, source, definition->amounts(0), atk, 0, true);
        logUnit(DEBUGLOG_TYPE_BEFORE, u, 0, 0, 0, false);
        // Invincibility stops damage only; healing still goes through.
        if (value < 0 && u->isInvincible()) continue;

        float v = value;
        if (radius >= 1 && falloff == 0) {
            const double w = u->getDisplay() ? u->getDisplay()->getSizeX() : 0;
            const double d = center.distance(u->getModel()->getPosition());
            // Strength falls from full at the centre to half at the radius plus half the unit's
            // width. With radius 100, width 40 and distance 60, it is (1 - 60/120) * 0.5 + 0.5 =
            // 0.75.
            const float f = static_cast<float>((1.0 - d / (static_cast<double>(radius) + w * 0.5)) * 0.5 + 0.5);
            // An explicit target may stand far beyond the radius, where the factor reaches zero or
            // below. Without this skip, damage would be raised to the one-point minimum or change
            // sign.
            if (f < kEpsilon) continue;
            v = value * f;
        }
        v *= RTSEffectFactory::getAdditionFactor(model, u);
        const float maxLife = u->getModel()->getMaxLife();
        if (mode == 1) {
            // With v at -50, a share of -0.2 and 400 maximum life, the choice is between -50 and
            // -80, and this mode takes -80.
            v = getActualLifeDelta(v, maxLife * share, RTS_LIFE_PERCENTAGE_TYPE_MORE);
        } else if (mode == 2) {
            v = getActualLifeDelta(v, maxLife * share, RTS_LIFE_PERCENTAGE_TYPE_LESS);
        } else if (mode == 3) {
            v *= maxLife;
        }
        // Fixed before the flat state is added, so that state cannot turn a damaging hit into
        // healing.
        const bool damage = v < 0;
        float armour = 1;
        if (damage) {
            // The rates shift a factor around 1: a sum of -0.25 turns -80 into -60.
            armour = 1 + rateOf(u, kStateArmour, effectId);
            v *= armour;
        }
        // Added after the factor, so it is not scaled by it: -60 with +10 gives -50.
        const float taken = RTSSkillStateAmount::addAmount(u, kStateFlatTaken, effectId);
        if (taken <= -1 || taken >= 1) v += taken;
        if (damage) v = std::min(std::trunc(v), -1.0f);
        // Sent before charges are checked, so a hit that a charge absorbs still counts as an
        // attack.
        if (v < 0) RTSAbilityFactory::shared()->notifyEvent(RTS_UNIT_EVENT_ATTACK, u, source);

        // One charge absorbs the whole hit, whatever its size, and skips the recoil too. Testing
        // damage first keeps healing from using up charges.
        if (damage && spendCharge(u)) continue;
        u->adjustHealth(v, radius > 0);
        if (!isAlive(u)) RTSAbilityFactory::shared()->notifyDestroy(u, source);
        if (v < 0) showHitPictures(u, center, radius > 0);

        // Runs once for each unit struck, so an area hit on three units can cost the source three
        // times. It starts from the base value, before distance, share or the struck unit's
        // armour.
        if (source && source->getModel() && !source->isInvincible() && source->existSkillState(kStateRecoil)) {
            // Battle draws, one a statement (see rateOf).
            const float recoilRate = RTSSkillStateRate::addAmount(u, kStateRecoil);
            const float recoilKeyed = RTSSkillStateRateAndID::addAmount(u, kStateArmour, effectId);
            const float k8 = 1 + recoilRate + recoilKeyed;
            float x = value;
            if (k8 > 0) {
                const float sourceArmour = rateOf(source, kStateArmour, effectId);
                const float sourceTaken = RTSSkillStateAmount::addAmount(source, kStateFlatTaken, effectId);
                x = value * k8 * (1 + sourceArmour) + sourceTaken;
                if (value < 0) x = std::min(std::trunc(x), -1.0f);
            }
            // The source's own charge can absorb the recoil, leaving its health untouched.
            if (!spendCharge(source)) {
                source->adjustHealth(x, false);
                if (!isAlive(source)) RTSAbilityFactory::shared()->notifyDestroy(source, u);
            }
        }
        logUnit(DEBUGLOG_TYPE_AFTER, source, definition->amounts(0), atk, 0, true);
        logUnit(DEBUGLOG_TYPE_AFTER, u, 0, 0, static_cast<int>(std::trunc(armour)), false);
    }
}

} // namespace Quarvel
