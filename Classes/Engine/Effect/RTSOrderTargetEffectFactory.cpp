/*
 * Keeps the orders that wait for a unit to reach a point or hit a target, and applies their effect
 * ids when that happens. RTSOrderTargetEffect adds an item; tick then tests it each battle frame
 * until its condition holds, fires it and drops it, so an item fires once. The items hold plain
 * unit pointers, which onDettach clears.
 */
#include "Engine/Effect/RTSOrderTargetEffectFactory.h"

#include <cmath>

#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSOrderTargetEffectFactory* instance = nullptr;

constexpr float kArrivedDistance = 30;

// A missing unit or model counts as life 0, so callers treat it like a dead one.
float lifeOf(const IRTSUnit* unit) {
    return unit && unit->getModel() ? unit->getModel()->getLife() : 0;
}
} // namespace

void RTSOrderTargetEffectItem::onTick() {
    RTSEffectFactory::shared()->applyEffects(ownerUnit_, targetPoint_, effectIds_, {}, {}, nullptr);
}

// Must come after onTick, which still passes ownerUnit_ on as the source of the effects.
void RTSOrderTargetEffectItem::onDettach() {
    ownerUnit_ = nullptr;
    ownerPlayer_ = nullptr;
    targetUnit_ = nullptr;
}

RTSOrderTargetEffectFactory* RTSOrderTargetEffectFactory::shared() {
    if (!instance) instance = new RTSOrderTargetEffectFactory();
    return instance;
}

void RTSOrderTargetEffectFactory::purge() {
    delete instance;
    instance = nullptr;
}

RTSOrderTargetEffectFactory::~RTSOrderTargetEffectFactory() = default;

void RTSOrderTargetEffectFactory::clear() {
    removeAll();
    resetTickCount();
}

void RTSOrderTargetEffectFactory::add(RTSOrderTargetEffectItem* item) {
    if (!item) return;
    item->onAttach();
    retainBack(item);
}

void RTSOrderTargetEffectFactory::tick() {
    QVCallLog::note("RTSOrderTargetEffectFactory::tick");
    countTick();
    // Walking from the back lets the current item be removed without shifting those still to be
    // visited. The size is tested again in case applying an effect shortened the list.
    for (size_t i = items_.size(); i-- > 0;) {
        if (i >= items_.size()) continue;
        RTSOrderTargetEffectItem* item = items_[i];
        IRTSUnit* owner = item->getOwnerUnit();
        if (!owner || !owner->getModel()) continue;
        if (lifeOf(owner) <= 0) {
            // The order passes on to the first living unit of the dead owner's group.
            std::vector<IRTSUnit*> group;
            RTSUnitManager::shared()->getUnitsByContainer(owner->getModel()->getContainer(), false, group);
            for (IRTSUnit* unit : group) {
                if (lifeOf(unit) > 0) {
                    item->setOwnerUnit(unit);
                    break;
                }
            }
            // The new owner is tested from the next tick on; with nobody alive the item keeps its
            // dead owner and the search repeats.
            continue;
        }
        bool done = false;
        if (!item->getTargetUnit()) {
            done = owner->caculatePointDistance(item->getTargetPoint()) <= kArrivedDistance;
        } else {
            IRTSUnitModel* target = item->getTargetUnit()->getModel();
            // With a target unit the distance is not looked at: the owner must be its last
            // attacker.
            done = target && target->getLastAttacker() == owner;
        }
        if (!done) continue;
        // This extra reference keeps the item usable until after releaseItem, even if the effects
        // empty the list.
        item->retain();
        item->onTick();
        item->onDettach();
        releaseItem(item);
        item->release();
    }
}

void RTSOrderTargetEffectFactory::removeAll() {
    detachAndReleaseAll();
}

void RTSOrderTargetEffectFactory::hashState(RTSBattleHash& hash) const {
    hash.begin("orderTargetEffects");
    hash.add("items", static_cast<int32_t>(getItems().size()));
    for (const RTSOrderTargetEffectItem* item : getItems()) {
        hash.add("x", item->getTargetPoint().x);
        hash.add("y", item->getTargetPoint().y);
        hash.addUnit("owner", item->getOwnerUnit());
        hash.addUnit("target", item->getTargetUnit());
        for (const std::string& effect : item->getEffectIds()) hash.add("effect", effect);
    }
}

} // namespace Quarvel
