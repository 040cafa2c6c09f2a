/*
 * Turns two kinds of effect into items that later frames work off: a repeating damage spot and an
 * order whose effects wait for its completion. Each applyEffect checks the player and the target
 * point, fills an item from the model and hands it to its factory, which does the rest over time.
 * The ids to apply come from the params of the effect's definition.
 */
#include "Engine/Effect/RTSTimedEffects.h"

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Effect/IRTSEffectModel.h"
#include "Engine/Effect/RTSDotEffectFactory.h"
#include "Engine/Effect/RTSOrderTargetEffectFactory.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVCommUtil.h"

namespace Quarvel {

namespace {
RTSAddDotEffect* s_addDot = nullptr;
RTSOrderTargetEffect* s_orderTarget = nullptr;

// Both coordinates must hold the marker; a point with just one of them is a real target.
bool isNone(const platform::Vec2& point) {
    return point.x == RTS_POINT_NONE_VALUE && point.y == RTS_POINT_NONE_VALUE;
}

std::vector<std::string> paramsOf(const RTSConfig::RTSCfgEffect* definition) {
    return std::vector<std::string>(definition->params().begin(), definition->params().end());
}
} // namespace

RTSAddDotEffect* RTSAddDotEffect::shared() {
    if (!s_addDot) s_addDot = new RTSAddDotEffect();
    return s_addDot;
}

void RTSAddDotEffect::purge() {
    delete s_addDot;
    s_addDot = nullptr;
}

void RTSAddDotEffect::applyEffect(IRTSEffectModel* model) {
    if (!model || !model->getPlayer()) return;
    // A spot lies on the ground: an effect aimed at a unit lays none.
    const platform::Vec2 point = model->getTargetPoint();
    if (isNone(point)) return;
    const RTSConfig::RTSCfgEffect* definition = model->getConfig();
    if (!definition || definition->amounts_size() < 2) return;
    // The length loses its fraction before it becomes milliseconds, the interval after: amounts
    // 2.7 and 0.25 give an end 2000 ms from now and an interval of 250 ms.
    const int64_t duration = static_cast<int64_t>(std::trunc(definition->amounts(0)));
    const float intervalMs = definition->amounts(1) * 1000.0f;
    const int64_t interval = static_cast<int64_t>(std::trunc(intervalMs));
    const int64_t now = QVCommUtil::millSecondNow();
    RTSDotEffectItem* item = RTSDotEffectItem::create();
    item->setBeginTime(now);
    item->setEndTime(now + duration * 1000);
    item->setPrevTime(0);
    item->setInterval(interval);
    item->setOwnerUnit(model->getSourceUnit());
    item->setOwnerPlayer(model->getPlayer());
    item->setPosition(point);
    item->setEffectIds(paramsOf(definition));
    RTSDotEffectFactory::shared()->add(item);
}

RTSOrderTargetEffect* RTSOrderTargetEffect::shared() {
    if (!s_orderTarget) s_orderTarget = new RTSOrderTargetEffect();
    return s_orderTarget;
}

void RTSOrderTargetEffect::purge() {
    delete s_orderTarget;
    s_orderTarget = nullptr;
}

void RTSOrderTargetEffect::applyEffect(IRTSEffectModel* model) {
    if (!model || !model->getPlayer()) return;
    const platform::Vec2 point = model->getTargetPoint();
    // A target unit does not replace the point: without one nothing is ordered, since the effects
    // are applied at the point even when a unit is the target.
    if (isNone(point)) return;
    IRTSUnit* source = model->getSourceUnit();
    IRTSUnit* target = model->getTargetUnit();
    if (source) {
        if (target) {
            source->order(target, true);
        } else {
            source->order(point, true);
        }
        // The source has had its order directly, so it gets one even without a model, when no
        // group can be looked up.
        std::vector<IRTSUnit*> group;
        if (source->getModel()) {
            RTSUnitManager::shared()->getUnitsByContainer(source->getModel()->getContainer(), false, group);
        }
        for (IRTSUnit* unit : group) {
            if (target) {
                unit->order(target, true);
            } else {
                unit->order(point, true);
            }
        }
    }
    RTSOrderTargetEffectItem* item = RTSOrderTargetEffectItem::create();
    item->setOwnerUnit(source);
    item->setOwnerPlayer(model->getPlayer());
    item->setTargetUnit(target);
    item->setTargetPoint(point);
    // Without a definition the item is still added, but with an empty list of effect ids.
    if (model->getConfig()) item->setEffectIds(paramsOf(model->getConfig()));
    RTSOrderTargetEffectFactory::shared()->add(item);
}

} // namespace Quarvel
