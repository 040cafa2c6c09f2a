#include "Engine/Effect/RTSInstantEffects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Config/RTSConfiguration.h"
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

namespace Quarvel {

using namespace RTSConfig;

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

QV_INSTANT_EFFECT_SINGLETON(RTSEnergyEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSRemoveStateEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSSuicideEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSFireWeaponEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSShockEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSSectorEffect)
QV_INSTANT_EFFECT_SINGLETON(RTSEffectAddLifeShield)
QV_INSTANT_EFFECT_SINGLETON(RTSEffectClearLifeShield)

#undef QV_INSTANT_EFFECT_SINGLETON

namespace {

constexpr float kEpsilon = 1.1920929e-7f;

float amountAt(const RTSCfgEffect* definition, int index) {
    return definition && definition->amounts_size() > index ? definition->amounts(index) : 0.0f;
}

uint32_t idOf(const IRTSUnit* unit) {
    return unit && unit->getModel() ? unit->getModel()->getId() : 0u;
}

bool contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

void RTSEnergyEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition) return;
    const float base = amountAt(definition, 0);
    const bool asShare = amountAt(definition, 1) != 0;
    const int radius = static_cast<int>(std::trunc(amountAt(definition, 2)));
    std::vector<IRTSUnit*> units;
    if (!RTSEffectFactory::getAreaUnits(model, radius, false, units)) return;
    const platform::Vec2 center = RTSEffectFactory::getCenter(model);
    for (IRTSUnit* unit : units) {
        if (radius >= 1 && center.distance(unit->getModel()->getPosition()) > static_cast<float>(radius)) continue;
        float value = base * RTSEffectFactory::getAdditionFactor(model, unit);
        if (asShare) value *= std::trunc(unit->getModel()->getMaxEnergy());
        unit->adjustEnergy(static_cast<int>(std::ceil(value)));
    }
}

void RTSRemoveStateEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition || !model->getPlayer() || RTSEffectFactory::getCenter(model) == RTS_POINT_NONE()) return;
    const int type = static_cast<int>(std::trunc(amountAt(definition, 0)));
    if (type < 1 || type > 15) return;
    IRTSUnit* target = model->getTargetUnit();
    if (!target || !target->getModel() || !RTSEffectFactory::matchTargetId(target, definition)) return;
    target->removeSkillState(type);
}

void RTSSuicideEffect::applyEffect(IRTSEffectModel* model) {
    if (!model) return;
    RTSLifeEffect::shared()->applyEffect(model);
    IRTSUnit* source = model->getSourceUnit();
    if (!source || !source->getModel()) return;
    source->adjustHealth(-std::trunc(source->getModel()->getMaxLife()), false);
    // The explosion pictures at the source belong to the battle's visual effects.
}

void RTSFireWeaponEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition) return;
    const int limit = RTSEffectRecord::recursionLimit(*definition);
    const int calls = model->findEffectCallHistory(definition->id());
    if (limit >= 1 && calls >= limit) return;
    IRTSPlayer* player = model->getPlayer();
    if (!player) return;
    std::vector<uint32_t> targets = model->getEffectTargetHistory();
    if (IRTSUnit* link = model->getLinkUnit()) {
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
    RTSFindTarget::shared()->getTargets(
        player, from, from->getModel()->getPosition(), weapon->targetstaticattributerequiredfilter(),
        weapon->targetstaticattributeexcludedfilter(), weapon->targetdynamicattributefilter(),
        static_cast<float>(weapon->minrange()), static_cast<float>(weapon->maxrange()),
        RTSFindTarget::prioritiesOf(*weapon), QV_ENGINE_FIND_TARGET_ORDER_DISTANCE, candidates,
        static_cast<unsigned>(calls) * weapon->projectilecount());
    if (candidates.empty()) return;
    std::vector<std::string> history = model->getEffectCallHistory();
    history.push_back(definition->id());
    model->setEffectCallHistory(history);
    std::vector<std::string> effects;
    for (int i = weapon->effects_size() - 1; i >= 0; --i) effects.push_back(weapon->effects(i));
    for (IRTSUnit* candidate : candidates) {
        if (contains(targets, idOf(candidate))) continue;
        targets.push_back(idOf(candidate));
        model->setEffectTargetHistory(targets);
        RTSProjectileFactory::shared()->createProjectileWithHistory(
            weapon, model->getSourceUnit(), candidate, from, effects, platform::Vec3(center.x, 0, center.y),
            RTS_POINT3D_NONE(), history, targets);
        if (weapon->projectilecount() < 2) break;
    }
}

void RTSShockEffect::applyEffect(IRTSEffectModel* /*model*/) {}

void RTSSectorEffect::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition || !model->getPlayer()) return;
    IRTSUnit* source = model->getSourceUnit();
    if (!source || !source->getModel()) return;
    const platform::Vec2 center = RTSEffectFactory::getCenter(model);
    if (center == RTS_POINT_NONE() || definition->amounts_size() == 0 || definition->params_size() == 0) return;
    int radius = 0;
    if (definition->amounts_size() > 1 && std::trunc(definition->amounts(1)) >= 1) {
        radius = static_cast<int>(std::trunc(definition->amounts(1)));
    } else if (source->getWeapon() && source->getWeapon()->getModel()) {
        radius = static_cast<int>(std::trunc(source->getWeapon()->getModel()->getMaxRange()));
    }
    if (radius < 1) return;
    const float angle = definition->amounts(0);
    if (angle < kEpsilon) return;
    const platform::Vec2 apex = source->getModel()->getPosition();
    const double axis = std::atan2(static_cast<double>(center.y) - apex.y, static_cast<double>(center.x) - apex.x);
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
        RTSEffectFactory::shared()->applyEffects(source, unit, params, {}, {}, nullptr);
    }
}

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
        const float shield = std::trunc(std::trunc(m->getLifeShield()) + add);
        m->setLifeShield(shield < 0 ? 0 : shield);
    }
}

void RTSEffectClearLifeShield::applyEffect(IRTSEffectModel* model) {
    const RTSCfgEffect* definition = model ? model->getConfig() : nullptr;
    if (!definition || definition->amounts_size() < 1) return;
    std::vector<IRTSUnit*> units;
    if (!RTSEffectFactory::getAreaUnits(model, static_cast<int>(std::trunc(definition->amounts(0))), true, units)) {
        return;
    }
    for (IRTSUnit* unit : units) unit->getModel()->setLifeShield(0);
}

} // namespace Quarvel
