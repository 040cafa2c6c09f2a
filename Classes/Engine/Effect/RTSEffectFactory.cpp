/*
 * Turns lists of effect ids into applied effects. The applyEffects overloads that name a source
 * unit end in apply, which for each id borrows a model from the pool, rolls the effect's chance,
 * writes units, aim and histories into the model and passes it to the effect object of its type.
 * Those effect objects call back into the static helpers here for the centre, the affected units
 * and the damage factor, with the same model. A model stays marked as in use until its effect
 * returns, so an effect that applies further lists meanwhile gets other models from the pool.
 */
#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Effect/RTSEffectRecord.h"

#include <algorithm>
#include <cmath>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Effect/IRTSEffect.h"
#include "Engine/Effect/RTSEffectModel.h"
#include "Engine/Effect/RTSInstantEffects.h"
#include "Engine/Effect/RTSTimedEffects.h"
#include "Engine/Effect/RTSLifeEffect.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Target/RTSFindTarget.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Upgrade/RTSLegacyConfigUtil.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {
RTSEffectFactory* instance = nullptr;
}

RTSEffectFactory* RTSEffectFactory::shared() {
    if (!instance) instance = new RTSEffectFactory();
    return instance;
}

// Deleting the instance also deletes the pooled models through the destructor. A later shared()
// starts again with an empty pool, so pointers to the factory or its models must not be kept
// across this call.
void RTSEffectFactory::purge() {
    delete instance;
    instance = nullptr;
}

RTSEffectFactory::~RTSEffectFactory() {
    clear();
}

void RTSEffectFactory::clear() {
    // The list is swapped out first, so pool_ is already empty while the models are being deleted.
    // Must not run while apply is at work, because apply still holds a model from this pool.
    std::vector<RTSEffectModel*> pool;
    pool.swap(pool_);
    for (RTSEffectModel* model : pool) delete model;
}

// The effect objects are shared by all applications of their type; what belongs to a single
// application travels in the model.
IRTSEffect* RTSEffectFactory::getEffect(int type) {
    switch (type) {
    case RTS_EFFECT_TYPE_LIFE: return RTSLifeEffect::shared();
    case RTS_EFFECT_TYPE_ENERGY: return RTSEnergyEffect::shared();
    case RTS_EFFECT_TYPE_ADD_SKILL_STATE: return RTSAddStateEffect::shared();
    case RTS_EFFECT_TYPE_ADD_DOT: return RTSAddDotEffect::shared();
    case RTS_EFFECT_TYPE_CALL_UNITS: return RTSEffectCallUnits::shared();
    case RTS_EFFECT_TYPE_REMOVE_SKILL_STATE: return RTSRemoveStateEffect::shared();
    case RTS_EFFECT_TYPE_SUICIDE: return RTSSuicideEffect::shared();
    case RTS_EFFECT_TYPE_FIRE_WEAPON: return RTSFireWeaponEffect::shared();
    case RTS_EFFECT_TYPE_SHOCK: return RTSShockEffect::shared();
    case RTS_EFFECT_TYPE_SECTOR: return RTSSectorEffect::shared();
    case RTS_EFFECT_TYPE_ADD_LIFE_SHIELD: return RTSEffectAddLifeShield::shared();
    case RTS_EFFECT_TYPE_CLEAR_LIFE_SHIELD: return RTSEffectClearLifeShield::shared();
    case RTS_EFFECT_TYPE_ADD_ANIMATION: return RTSAddAnimiationEffect::shared();
    case RTS_EFFECT_TYPE_QUAKE: return RTSQuakeEffect::shared();
    case RTS_EFFECT_TYPE_MINING: return RTSMiningEffect::shared();
    case RTS_EFFECT_TYPE_OPEN_FOG: return RTSOpenFogEffect::shared();
    // For a type without an effect object, apply skips the call but still gives the model back.
    default: return nullptr;
    }
}

IRTSEffectModel* RTSEffectFactory::getEffectModel(const std::string& id, IRTSUnit* unit) {
    RTSEffectModel* model = nullptr;
    for (RTSEffectModel* candidate : pool_) {
        // A model in use belongs to an application further up the call stack. An effect that leads
        // to its own id again therefore gets a second model instead of overwriting the first.
        if (!candidate->isInUse() && candidate->getConfig() && candidate->getConfig()->id() == id) {
            model = candidate;
            break;
        }
    }
    if (!model) {
        const RTSCfgEffect* definition = RTSConfiguration::shared()->getEffect(id);
        if (!definition) return nullptr;
        model = new RTSEffectModel();
        model->setConfig(definition);
        pool_.push_back(model);
    }
    // Done on every hand-out, not just for new models: the pool is keyed by effect id alone, so a
    // reused model may last have served a different unit.
    RTSLegacyConfigUtil::updateEffect(unit, model);
    // Clears the aim of the previous use. getCenter prefers a unit to a point, so a leftover
    // target unit would override the aim of an effect meant for a point.
    model->setTargetPoint(RTS_POINT_NONE());
    model->setTargetUnit(nullptr);
    model->setSourceUnit(nullptr);
    model->setPlayer(nullptr);
    model->setInUse(true);
    return model;
}

bool RTSEffectFactory::matchTargetId(IRTSUnit* unit, const RTSCfgEffect* definition) {
    // Tested before the unit: without a record or match ids even a null unit matches. Once there
    // are match ids, a unit without model or config is refused.
    if (!definition || definition->matchids_size() == 0) return true;
    const IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    if (!model || !model->getConfig()) return false;
    const std::string& type = model->getConfig()->id();
    for (const std::string& id : definition->matchids()) {
        if (id == type) return true;
    }
    return false;
}

platform::Vec2 RTSEffectFactory::getCenter(IRTSEffectModel* model) {
    IRTSUnit* target = model->getTargetUnit();
    // Reads the position at the moment of the call, so the centre follows a moving target. With
    // neither unit nor point set, the result is RTS_POINT_NONE, which callers have to test for.
    if (target && target->getModel()) return target->getModel()->getPosition();
    return model->getTargetPoint();
}

bool RTSEffectFactory::getAreaUnits(IRTSEffectModel* model, int radius, bool honourApplyCurrent,
                                    std::vector<IRTSUnit*>& out) {
    out.clear();
    IRTSPlayer* player = model->getPlayer();
    if (!player) return false;
    const platform::Vec2 center = getCenter(model);
    // False means the effect has no area at all. True may still come with an empty list, when
    // nobody was found or matched.
    if (center == RTS_POINT_NONE()) return false;
    const RTSCfgEffect* definition = model->getConfig();
    // With a radius of 0 the search is skipped and just the single unit below remains.
    if (radius > 0 && definition) {
        RTSFindTarget::shared()->getTargets(player, model->getSourceUnit(), center,
                                            RTSEffectRecord::staticRequired(*definition),
                                            RTSEffectRecord::staticExcluded(*definition),
                                            RTSEffectRecord::dynamicRequired(*definition), 0,
                                            static_cast<float>(radius), model->getTargetPriorities(),
                                            QV_ENGINE_FIND_TARGET_ORDER_DISTANCE, out, 0);
    }
    IRTSUnit* target = model->getTargetUnit();
    // The source replaces the target unit here and is not added beside it; the target is then
    // affected only if the search found it.
    if (honourApplyCurrent && definition && definition->has_applycurrentunit() && definition->applycurrentunit()) {
        target = model->getSourceUnit();
    }
    // This unit bypasses the attribute filters of the search, though not the match ids below. The
    // lookup keeps a unit that was also found from being affected twice.
    if (target && std::find(out.begin(), out.end(), target) == out.end()) out.push_back(target);
    // Units without a model are dropped here, which is why the effects use getModel() on the
    // results without a test.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](IRTSUnit* u) { return !u->getModel() || !matchTargetId(u, definition); }),
              out.end());
    return true;
}

float RTSEffectFactory::getAdditionFactor(IRTSEffectModel* model, IRTSUnit* unit) {
    float factor = 1;
    const RTSCfgEffect* definition = model->getConfig();
    if (!definition || !unit || !unit->getModel() || !unit->getModel()->getConfig()) return factor;
    const uint32_t attributes = unit->getModel()->getConfig()->attributes();
    for (const RTSCfgEffectAddition& addition : definition->additions()) {
        const uint32_t staticFilter = addition.targetstaticattributefilter();
        const uint32_t dynamicFilter = addition.targetdynamicattributefilter();
        // All bits of the filter must be present: a filter of 6 refuses attributes of 4 and
        // accepts 7.
        if (staticFilter != 0 && (attributes & staticFilter) != staticFilter) continue;
        if (dynamicFilter != 0) {
            const uint32_t dynamic = RTSUnitAttributesUtil::getDynamicAttributes(model->getPlayer(), unit);
            if ((dynamic & dynamicFilter) != dynamicFilter) continue;
        }
        // Factors multiply: additions of 1.5 and 2 that both pass give 3. If none passes the
        // factor stays 1.
        factor *= addition.amount();
    }
    return factor;
}

void RTSEffectFactory::apply(Aim aim, IRTSUnit* source, IRTSUnit* target, const platform::Vec2& point,
                             const std::vector<std::string>& effects, const std::vector<std::string>& callHistory,
                             const std::vector<uint32_t>& targetHistory, IRTSUnit* link) {
    // A copy: an effect may launch shots and chains that apply further lists meanwhile.
    const std::vector<std::string> ids = effects;
    for (const std::string& id : ids) {
        IRTSEffectModel* model = getEffectModel(id, source);
        if (!model) continue;
        const RTSCfgEffect* definition = model->getConfig();
        // A certain effect, with no probability or one of at least 1, takes no number from the
        // battle generator. An extra draw here would shift the results of later draws in the
        // battle.
        if (definition->has_probability() && definition->probability() < 1) {
            QVRandom* random = QVGlobals::shared()->battleRandom;
            // The chance is cut to whole percent: 0.255 becomes 25 of 100, and 0.009 becomes 0.
            const int32_t chance = static_cast<int32_t>(std::trunc(definition->probability() * 100));
            if (!random || !random->getProbability(chance, 100)) {
                // The model must be given back on this path too, or it would stay blocked for
                // reuse and keep being fed into the battle hash.
                model->setInUse(false);
                continue;
            }
        }
        model->setEffectCallHistory(callHistory);
        model->setEffectTargetHistory(targetHistory);
        model->setSourceUnit(source);
        // Without a link unit the source takes its place, so an effect chain begins at the unit
        // that applied it.
        model->setLinkUnit(link ? link : source);
        switch (aim) {
        case Aim::TargetAndPoint:
            if (!target) {
                model->setTargetPoint(point);
            } else if (definition->type() == RTS_EFFECT_TYPE_LIFE && definition->amounts_size() > 1 &&
                       definition->amounts(1) != 0) {
                // With amounts of 50 and 120, for example, the second is non-zero and the model
                // gets the point without the unit. The area then stays at the impact even if the
                // target has moved on.
                model->setTargetPoint(point);
            } else {
                model->setTargetUnit(target);
            }
            break;
        case Aim::Target:
            model->setTargetUnit(target);
            break;
        case Aim::Point:
            model->setTargetPoint(point);
            break;
        }
        // The model is free again right after this call, so an effect must not keep the pointer:
        // the next application of the same id may overwrite it.
        if (IRTSEffect* effect = getEffect(definition->type())) effect->applyEffect(model);
        model->setInUse(false);
    }
}

void RTSEffectFactory::applyEffects(IRTSUnit* source, IRTSUnit* target, const platform::Vec2& point,
                                    const std::vector<std::string>& effects,
                                    const std::vector<std::string>& callHistory,
                                    const std::vector<uint32_t>& targetHistory, IRTSUnit* link) {
    apply(Aim::TargetAndPoint, source, target, point, effects, callHistory, targetHistory, link);
}

void RTSEffectFactory::applyEffects(IRTSUnit* source, IRTSUnit* target, const std::vector<std::string>& effects,
                                    const std::vector<std::string>& callHistory,
                                    const std::vector<uint32_t>& targetHistory, IRTSUnit* link) {
    // No point is passed, so with a null target the model has no centre and effects that need one
    // do nothing.
    apply(Aim::Target, source, target, RTS_POINT_NONE(), effects, callHistory, targetHistory, link);
}

void RTSEffectFactory::applyEffects(IRTSUnit* source, const platform::Vec2& point,
                                    const std::vector<std::string>& effects,
                                    const std::vector<std::string>& callHistory,
                                    const std::vector<uint32_t>& targetHistory, IRTSUnit* link) {
    apply(Aim::Point, source, nullptr, point, effects, callHistory, targetHistory, link);
}

void RTSEffectFactory::applyEffects(IRTSPlayer* /*player*/, const platform::Vec2& /*point*/,
                                    const std::vector<std::string>& /*effects*/) {}

void RTSEffectFactory::hashState(RTSBattleHash& hash) const {
    hash.begin("effectFactory");
    // The pool lives for the process and a free model decides nothing (a use resets it),
    // and the units it last named may be gone by now: the models in use alone.
    for (const RTSEffectModel* model : pool_) {
        if (model->isInUse()) model->hashState(hash);
    }
}

} // namespace Quarvel
