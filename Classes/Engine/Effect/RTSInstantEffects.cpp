/*
 * Holds the effects that do their work within a single applyEffect call. Each reads its numbers
 * from the amounts and params of the model's record by position, so the same index means different
 * things from class to class. Most then take a centre or a list of units from RTSEffectFactory and
 * change those units directly, while others call in new units, fire projectiles, apply a further
 * list of effects or drive the battle layer. The record, units and histories come in through the
 * model, which belongs to the caller and is reused after the call.
 */
#include "Engine/Effect/RTSInstantEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/SkillState/IRTSSkillState.h"
#include "Engine/SkillState/RTSSkillStateAmount.h"
#include "Engine/SkillState/RTSSkillStateFactory.h"
#include "Engine/SkillState/RTSSkillStateRateAndID.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVMaskBlackLayer.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Engine/Effect/IRTSEffectModel.h"
#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Effect/RTSEffectRecord.h"
#include "Engine/Effect/RTSLifeEffect.h"
#include "Engine/Projectile/RTSProjectileFactory.h"
#include "Engine/Target/Math2D.h"
#include "Engine/Target/RTSFindTarget.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/Move/RTSPathing.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Unit/RTSUnitModel.h"
#include "Foundation/QVMovieClip.h"

namespace Quarvel {

using namespace RTSConfig;

// Pasting the class name into the pointer's name gives each effect its own instance, although the
// anonymous namespaces of one source file share a scope.
#define QV_INSTANT_EFFECT_SINGLETON(Name)           \
    namespace {                                     \
    Name* s_##Name = nullptr;                       \
    }                                               \
    Name* Name::shared() {                          \
        if (!s_##Name) s_##Name = new Name();       \
        return s_##Name;                            \
    }                                               \
    void Name::purge() {                            \
        delete s_##Name;                            \
        s_##Name = nullptr;                         \
    }

QV_INSTANT_EFFECT_SINGLETON(RTSAddStateEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSEffectCallUnits)
QV_INSTANT_EFFECT_SINGLETON(RTSEnergyEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSRemoveStateEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSSuicideEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSFireWeaponEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSShockEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSSectorEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSEffectAddLifeShield)
QV_INSTANT_EFFECT_SINGLETON(RTSEffectClearLifeShield)
QV_INSTANT_EFFECT_SINGLETON(RTSAddAnimiationEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSQuakeEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSMiningEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSOpenFogEffect)

#undef QV_INSTANT_EFFECT_SINGLETON

namespace {

// The float machine epsilon; RTSSectorEffect treats a smaller angle as no sector at all.
constexpr float kEpsilon = 1.1920929e-7f;

uint32_t idOf(const IRTSUnit* unit) {
    // 0 stands for no unit, also when the unit has lost its model.
    return unit && unit->getModel() ? unit->getModel()->getId() : 0u;
}

bool contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The forced-order mark: the player's selection attacks the building on the marked
// cell, or walks to the mark when the cell is free, and every own unit in the field
// carries the mark.
void markForcedOrder(IRTSEffectModel* model, IRTSSkillState* state) {
    const platform::Vec2 center = RTSEffectFactory::getCenter(model);
    if (center == RTS_POINT_NONE()) return;
    RTSUnitManager* manager = RTSUnitManager::shared();
    const platform::Vec2 cell = RTSDirector::getInstance()->layerToGrid(center, RTSPathing::CELL);
    // The cell decides who is attacked, not the exact point: a mark anywhere on an occupied cell
    // orders an attack on its occupant. An id the manager no longer knows counts as a free cell.
    const uint32_t id = RTSPathing::getUnit(cell);
    IRTSUnit* occupant = id != 0 ? manager->getUnit(id) : nullptr;
    if (occupant) {
        manager->order(occupant);
    } else {
        manager->order(center);
    }
    IRTSPlayer* current = RTSGame::shared()->getCurrentPlayer();
    // A copy: adding a state may start effects that change the list.
    const std::vector<IRTSUnit*> units = manager->getUnits();
    for (IRTSUnit* unit : units) {
        // The units are those of the current player, whichever player the effect model names.
        // Structures take no mark.
        if (!unit->getModel() || unit->isStructure() || unit->getOwnerPlayer() != current) continue;
        unit->addSkillState(state);
    }
}

} // namespace

void RTSEnergyEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition) return;
    const float base = RTSEffectRecord::amount(*definition, 0);
    const bool asShare = RTSEffectRecord::amount(*definition, 1) != 0;
    const int radius = static_cast<int>(std::trunc(RTSEffectRecord::amount(*definition, 2)));
    std::vector<IRTSUnit*> units;
    if (!RTSEffectFactory::getAreaUnits(model, radius, false, units)) return;
    const platform::Vec2 center = RTSEffectFactory::getCenter(model);
    for (IRTSUnit* unit : units) {
        // Found units are measured again by their own positions. The target unit always passes,
        // since its position is the centre and the distance is 0.
        if (radius >= 1 && center.distance(unit->getModel()->getPosition()) > static_cast<float>(radius)) continue;
        float value = base * RTSEffectFactory::getAdditionFactor(model, unit);
        if (asShare) value *= std::trunc(unit->getModel()->getMaxEnergy());
        unit->adjustEnergy(static_cast<int>(std::ceil(value)));
    }
}

// Amounts: 0 the state type, 1 the radius, 2 the time, 3 the probability, and from 4 on the
// state's own values. Params carry the ids some states work with.
void RTSAddStateEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition || definition->amounts_size() == 0) return;
    const int type = static_cast<int>(std::trunc(definition->amounts(0)));
    // The same range of types as in RTSRemoveStateEffect; change both together.
    if (type < 1 || type > 15) return;
    IRTSSkillState* state = RTSSkillStateFactory::shared()->getSkillState(type, definition);
    if (!state) return;
    if (definition->params_size() > 0) {
        // The first kind takes one id, the first param; the second collects all of them. Other
        // states ignore the params.
        if (RTSSkillStateRateAndID* keyed = dynamic_cast<RTSSkillStateRateAndID*>(state)) {
            keyed->setId(definition->params(0));
        } else if (RTSSkillStateAmount* amount = dynamic_cast<RTSSkillStateAmount*>(state)) {
            for (const std::string& id : definition->params()) amount->addId(id);
        }
    }
    state->setTime(RTSEffectRecord::amount(*definition, 2));
    state->setSkillStateKey(definition->id());
    // A missing probability means certain, unlike the other missing amounts, which count as 0.
    state->setProbability(definition->amounts_size() > 3 ? definition->amounts(3) : 1.0f);
    if (definition->has_animationid() && !definition->animationid().empty()) {
        state->setAnimationId(definition->animationid());
    }
    // Shifted by the four common amounts: in 3, 0, 5, 1, 0.2, 0.4 the state receives 0.2 as its
    // amount 0 and 0.4 as its amount 1.
    for (int i = 4; i < definition->amounts_size(); ++i) state->setSkillStateAmount(i - 4, definition->amounts(i));
    const int radius = static_cast<int>(std::trunc(RTSEffectRecord::amount(*definition, 1)));
    std::vector<IRTSUnit*> units;
    // Retained while handed out: a unit that refuses it must not free it under the others.
    state->retain();
    // The order mark goes through the unit manager's list, so radius, match ids and
    // applyCurrentUnit have no say in it.
    if (type == 12) {
        markForcedOrder(model, state);
    } else if (RTSEffectFactory::getAreaUnits(model, radius, true, units)) {
        // All units are offered the same state object, not one each.
        for (IRTSUnit* unit : units) unit->addSkillState(state);
    }
    state->release();
}

// Amounts: 0 the number of units, 1 the kind of limit, 2 the limit's amount, 3 optionally the
// side; param 0 is the unit type. The limit itself is enforced by the unit factory.
void RTSEffectCallUnits::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    IRTSPlayer* player = model ? model->getPlayer() : nullptr;
    if (!definition || !player || definition->amounts_size() < 3 || definition->params_size() == 0) return;
    const int count = static_cast<int>(std::trunc(definition->amounts(0)));
    int limitKind = static_cast<int>(std::trunc(definition->amounts(1)));
    // Unknown kinds of limit are passed on as 0.
    if (limitKind != 1 && limitKind != 2) limitKind = 0;
    const float limitAmount = definition->amounts(2);
    const std::string& type = definition->params(0);
    // The units belong to the source's owner, or to the effect's player without a source. A side
    // of 1 or 2 overrides this with the defence or attack player; other values leave it as it is.
    IRTSPlayer* owner = model->getSourceUnit() ? model->getSourceUnit()->getOwnerPlayer() : player;
    if (definition->amounts_size() > 3) {
        const int side = static_cast<int>(std::trunc(definition->amounts(3)));
        if (side == 1) owner = RTSGame::shared()->getDefensePlayer();
        if (side == 2) owner = RTSGame::shared()->getAttackPlayer();
    }
    if (count <= 0 || !owner || !RTSConfiguration::shared()->getUnit(type)) return;
    IRTSUnit* source = model->getSourceUnit();
    IRTSUnit* target = model->getTargetUnit();
    for (int i = 0; i < count; ++i) {
        // A fresh record for each unit, and the reference held here is given up right after the
        // factory has used it.
        QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
        record->set("id", 0);
        record->set("t", type);
        record->set("attacker", true);
        record->set("c", 0);
        record->set("s", 1u);
        RTSUnit* unit = RTSUnitFactory::shared()->create(owner, record, true, limitKind, limitAmount);
        record->release();
        // The first unit that cannot be made ends the call; those already made stay in the battle.
        if (!unit || !unit->getModel()) break;
        IRTSMove* mover = unit->getMover();
        IRTSMoveModel* moveModel = mover ? mover->getModel() : nullptr;
        platform::Vec2 aim = model->getTargetPoint();
        if (target) {
            // Ordered before it is placed, because the order fills in the mover's end point. That
            // point, where the unit is to stop, then serves as the aim instead of the target's own
            // position.
            unit->order(target, true);
            if (moveModel) aim = platform::Vec2(moveModel->getEndX(), moveModel->getEndZ());
        }
        // Ground units appear at the source, or at the aim without one. Aircraft replace this
        // place just below.
        platform::Vec2 place = source && source->getModel() ? source->getModel()->getPosition() : aim;
        if (unit->isAir()) {
            QVRandom* random = QVGlobals::shared()->battleRandom;
            // The divisor turns degrees into radians. At 105 degrees the aircraft starts about 518
            // lower in x and 1932 lower in y than the aim, always 2000 away. The start place
            // affects the battle, so the angle comes from the battle generator.
            const double a = (random ? random->nextInt(105, 165) : 105) / 57.29577951308232;
            place = platform::Vec2(static_cast<float>(aim.x + 2000 * std::cos(-a)),
                                   static_cast<float>(aim.y + 2000 * std::sin(-a)));
        }
        unit->getModel()->setPosition(place);
        // The flat y of the battle becomes z in space; height starts at 0.
        unit->getModel()->setPosition3D(platform::Vec3(place.x, 0, place.y));
        unit->getModel()->setStartingPoint(place);
        if (unit->isAir() && mover) {
            if (moveModel) {
                // The aircraft was moved after its order, so the old end point is cleared and the
                // course is set again from the new place.
                moveModel->setEndX(RTS_POINT_NONE_VALUE);
                moveModel->setEndZ(RTS_POINT_NONE_VALUE);
            }
            mover->moveTo(aim, true);
            // The aircraft faces its course from the start instead of having to turn into it.
            if (moveModel) moveModel->setAngle(moveModel->getTargetAngle());
            // Without a target unit no attack order was given, so the weapon gets the point itself
            // to aim at.
            if (!target && unit->getWeapon() && unit->getWeapon()->getModel()) {
                unit->getWeapon()->getModel()->setTargetPt(aim);
            }
        }
    }
}

// Amount 0 is the state type. Unlike adding a state this has no radius: just the target unit loses
// it, and a bare point removes nothing.
void RTSRemoveStateEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition || !model->getPlayer() || RTSEffectFactory::getCenter(model) == RTS_POINT_NONE()) return;
    const int type = static_cast<int>(std::trunc(RTSEffectRecord::amount(*definition, 0)));
    if (type < 1 || type > 15) return;
    IRTSUnit* target = model->getTargetUnit();
    if (!target || !target->getModel() || !RTSEffectFactory::matchTargetId(target, definition)) return;
    target->removeSkillState(type);
}

void RTSSuicideEffect::applyEffect(IRTSEffectModel* model) {
    if (!model) return;
    // The life effect goes first, while the source has not yet paid with its own life. The source
    // then loses its whole maximum, for example 350 of 350.7, whether or not the blast reached
    // anyone.
    RTSLifeEffect::shared()->applyEffect(model);
    IRTSUnit* source = model->getSourceUnit();
    if (!source || !source->getModel()) return;
    source->adjustHealth(-std::trunc(source->getModel()->getMaxLife()), false);
    // The explosion pictures at the source belong to the battle's visual effects.
}

// One link of a weapon chain: from the unit just reached it shoots the weapon of param 0 at
// further units. The call history counts how often this effect has run in the chain, the target
// history names the units already reached, and both travel on with the projectiles.
void RTSFireWeaponEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition) return;
    const int limit = RTSEffectRecord::recursionLimit(*definition);
    const int calls = model->findEffectCallHistory(definition->id());
    // A limit of 3 lets the effect run with 0, 1 or 2 earlier calls and stops it at 3. A limit of
    // 0, also when absent, never stops it.
    if (limit >= 1 && calls >= limit) return;
    IRTSPlayer* player = model->getPlayer();
    if (!player) return;
    std::vector<uint32_t> targets = model->getEffectTargetHistory();
    if (IRTSUnit* link = model->getLinkUnit()) {
        // The unit the shot came from is entered as well, so the chain does not jump straight back
        // to it.
        if (!contains(targets, idOf(link))) targets.push_back(idOf(link));
    }
    model->setEffectTargetHistory(targets);
    const platform::Vec2 center = RTSEffectFactory::getCenter(model);
    if (center == RTS_POINT_NONE() || definition->params_size() == 0) return;
    RTSCfgWeapon* weapon = RTSConfiguration::shared()->getWeapon(definition->params(0));
    if (!weapon || weapon->projectilecount() == 0) return;
    // The chain searches from the unit it reached; at a bare point there is no unit to
    // continue from, so the chain ends there.
    IRTSUnit* from = model->getTargetUnit();
    if (!from || !from->getModel()) return;
    std::vector<IRTSUnit*> candidates;
    // Filters, ranges and priorities are the weapon's, not those of the effect record. The last
    // argument is 0 on the first call and grows with each link: with 3 projectiles it is 3 on the
    // second call.
    RTSFindTarget::shared()->getTargets(
        player, from, from->getModel()->getPosition(), weapon->targetstaticattributerequiredfilter(),
        weapon->targetstaticattributeexcludedfilter(), weapon->targetdynamicattributefilter(),
        static_cast<float>(weapon->minrange()), static_cast<float>(weapon->maxrange()),
        RTSFindTarget::prioritiesOf(*weapon), QV_ENGINE_FIND_TARGET_ORDER_DISTANCE, candidates,
        static_cast<unsigned>(calls) * weapon->projectilecount());
    if (candidates.empty()) return;
    std::vector<std::string> history = model->getEffectCallHistory();
    // Entered before the shots are fired, because they carry the history on and the limit test of
    // the next link counts this entry.
    history.push_back(definition->id());
    model->setEffectCallHistory(history);
    std::vector<std::string> effects;
    // The weapon's effects are handed over in reverse: a, b, c becomes c, b, a.
    for (int i = weapon->effects_size() - 1; i >= 0; --i) effects.push_back(weapon->effects(i));
    for (IRTSUnit* candidate : candidates) {
        if (contains(targets, idOf(candidate))) continue;
        // Entered before its shot, so later shots carry the earlier targets too. With unit 5
        // already reached and candidates 5, 8 and 9 for a weapon of 2 projectiles, 5 is skipped,
        // the shot at 8 carries 5 and 8, and the shot at 9 carries 5, 8 and 9.
        targets.push_back(idOf(candidate));
        model->setEffectTargetHistory(targets);
        RTSProjectileFactory::shared()->createProjectileWithHistory(
            weapon, model->getSourceUnit(), candidate, from, effects, platform::Vec3(center.x, 0, center.y),
            RTS_POINT3D_NONE(), history, targets);
        // A weapon of one projectile stops after the first unit not reached before; otherwise the
        // loop goes on through the candidates.
        if (weapon->projectilecount() < 2) break;
    }
}

void RTSShockEffect::applyEffect(IRTSEffectModel* /*model*/) {}

// Applies the effects of the params to the units in a sector whose tip is the source and whose
// axis points to the centre. Amount 0 is the full opening angle in degrees, amount 1 the optional
// radius.
void RTSSectorEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition || !model->getPlayer()) return;
    IRTSUnit* source = model->getSourceUnit();
    if (!source || !source->getModel()) return;
    const platform::Vec2 center = RTSEffectFactory::getCenter(model);
    if (center == RTS_POINT_NONE() || definition->amounts_size() == 0 || definition->params_size() == 0) return;
    int radius = 0;
    // A radius that truncates to less than 1, such as 0.9, counts as missing, and the maximum
    // range of the source's weapon is used. With neither there is no sector.
    if (definition->amounts_size() > 1 && std::trunc(definition->amounts(1)) >= 1) {
        radius = static_cast<int>(std::trunc(definition->amounts(1)));
    } else if (source->getWeapon() && source->getWeapon()->getModel()) {
        radius = static_cast<int>(std::trunc(source->getWeapon()->getModel()->getMaxRange()));
    }
    if (radius < 1) return;
    const float angle = definition->amounts(0);
    if (angle < kEpsilon) return;
    const platform::Vec2 apex = source->getModel()->getPosition();
    // If the centre lies on the source itself, atan2 of two zeros gives 0 and the sector opens
    // along positive x.
    const double axis = std::atan2(static_cast<double>(center.y) - apex.y, static_cast<double>(center.x) - apex.x);
    // Half the angle in radians goes to each side: 60 degrees give about 0.524 either way. The
    // bounds are not wrapped, so an axis of 3.0 yields an upper bound of about 3.524, beyond pi.
    const double half = static_cast<double>(angle) / 2.0 / 57.29577951308232;
    std::vector<IRTSUnit*> units;
    RTSFindTarget::shared()->getTargets(model->getPlayer(), source, apex,
                                        RTSEffectRecord::staticRequired(*definition),
                                        RTSEffectRecord::staticExcluded(*definition),
                                        RTSEffectRecord::dynamicRequired(*definition), static_cast<float>(radius),
                                        static_cast<float>(axis + half), static_cast<float>(axis - half),
                                        model->getTargetPriorities(), units);
    std::vector<std::string> params(definition->params().begin(), definition->params().end());
    for (IRTSUnit* unit : units) {
        // The histories start empty, so limits on repeated calls count afresh for these effects.
        // The null link lets the source stand in as the link unit.
        RTSEffectFactory::shared()->applyEffects(source, unit, params, {}, {}, nullptr);
    }
}

// Amounts: 0 the shield, 1 the radius, 2 the mode. Mode 0 adds the amount as it is, mode 1 as a
// share of the current life, mode 2 as a share of the maximum life.
void RTSEffectAddLifeShield::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition || definition->amounts_size() < 3) return;
    const float amount = definition->amounts(0);
    const int radius = static_cast<int>(std::trunc(definition->amounts(1)));
    const int mode = static_cast<int>(std::trunc(definition->amounts(2)));
    if (mode < 0 || mode > 2) return;
    std::vector<IRTSUnit*> units;
    if (!RTSEffectFactory::getAreaUnits(model, radius, true, units)) return;
    for (IRTSUnit* unit : units) {
        IRTSUnitModel* m = unit->getModel();
        float add = amount;
        if (mode == 1) add = amount * m->getLife();
        if (mode == 2) add = amount * std::trunc(m->getMaxLife());
        // Truncated before and after adding: a shield of 20.7 plus 45.5 gives 20 + 45.5 and ends
        // at 65. A negative amount reduces the shield, though not below 0.
        const float shield = std::trunc(std::trunc(m->getLifeShield()) + add);
        m->setLifeShield(shield < 0 ? 0 : shield);
    }
}

void RTSEffectClearLifeShield::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition || definition->amounts_size() < 1) return;
    std::vector<IRTSUnit*> units;
    // Amount 0 is the radius here, where RTSEffectAddLifeShield has its shield value. With
    // applyCurrentUnit the source loses its shield in place of the target.
    if (!RTSEffectFactory::getAreaUnits(model, static_cast<int>(std::trunc(definition->amounts(0))), true, units)) {
        return;
    }
    for (IRTSUnit* unit : units) unit->getModel()->setLifeShield(0);
}

void RTSAddAnimiationEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition || definition->params_size() == 0 || definition->amounts_size() == 0) return;
    const platform::Vec2 center = RTSEffectFactory::getCenter(model);
    if (center == RTS_POINT_NONE()) return;
    const int item = std::atoi(definition->params(0).c_str());
    const float duration = definition->amounts(0);
    // Mode 0 puts the picture under a standing building it lands on, otherwise above the
    // buildings.
    RTSSprite* picture = RTSEffects::shared()->spawn(item, platform::Vec3(center.x, 0, center.y), 0);
    // With a duration of 0 the picture keeps the single pass that spawn has set.
    if (duration == 0 || !picture) return;
    // The picture's animation: its first clip of more than one frame, else its first clip.
    QVMovieClip* clip = nullptr;
    for (QVMovieClip* candidate : picture->getClips()) {
        if (!clip) clip = candidate;
        if (candidate->getAnimFrameCount() > 1) {
            clip = candidate;
            break;
        }
    }
    if (!clip) return;
    clip->setLifecycle(static_cast<double>(duration));
    // Replaces the single pass set by spawn, so that the clip repeats until its lifecycle ends it:
    // one pass may be shorter than the duration.
    clip->setLoopCount(-1);
}

void RTSQuakeEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    IQVGameLayer* layer = IQVGameLayer::shared();
    if (!definition || !layer) return;
    // The layer takes the two amounts in the opposite order to the record: amount 1 first, then
    // amount 0.
    layer->doQuakeEffect(RTSEffectRecord::amount(*definition, 1), RTSEffectRecord::amount(*definition, 0));
}

void RTSMiningEffect::applyEffect(IRTSEffectModel* model) {
    if (!model || !model->getPlayer()) return;
    IRTSUnit* source = model->getSourceUnit();
    RTSUnitModel* worker = source ? dynamic_cast<RTSUnitModel*>(source->getModel()) : nullptr;
    // A worker in stance 2 gains nothing from a stroke; one in stance 0 is moved to stance 1 and
    // collects at once.
    if (!worker || !worker->isWorker() || worker->getStance() == 2) return;
    if (worker->getStance() == 0) worker->setStance(1);
    // The load is the own base's business, not the battle's: the general generator.
    QVRandom* random = QVGlobals::shared()->random;
    // Strokes are even numbers: a draw of 7 adds 14, and a draw of 0 adds nothing.
    const int stroke = 2 * (random ? random->nextInt(10) : 0);
    const int cap = static_cast<int>(std::trunc(worker->getMaxEnergy()));
    // The maximum energy serves as the limit of the load: 95 carried plus 14 with a limit of 100
    // ends at 100.
    worker->setCarriedAmount(std::min(worker->getCarriedAmount() + stroke, cap));
}

void RTSOpenFogEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    IQVGameLayer* layer = IQVGameLayer::shared();
    IQVMaskBlackLayer* fog = layer ? layer->getMaskBlackLayer() : nullptr;
    if (!definition || !fog || definition->amounts_size() == 0) return;
    const platform::Vec2 center = RTSEffectFactory::getCenter(model);
    if (center == RTS_POINT_NONE()) return;
    // Amount 0 goes to the fog layer as it is, neither truncated nor scaled by additions.
    fog->openFog(center, definition->amounts(0));
}

} // namespace Quarvel
