#include "Engine/Target/RTSFindTarget.h"

#include <algorithm>
#include <cmath>

#include "Engine/Display/IRTSDisplay.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/State/RTSTrigonometricUtil.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {

RTSFindTarget* instance = nullptr;

IRTSPlayer* playerOf(IRTSPlayer* player, IRTSUnit* unit) {
    return player ? player : (unit ? unit->getOwnerPlayer() : nullptr);
}

float distanceTo(const platform::Vec2& point, IRTSUnit* unit, int32_t order) {
    if (order != QV_ENGINE_FIND_TARGET_ORDER_DISTANCE || !unit->getModel()) return 0;
    return point.distance(unit->getModel()->getPosition());
}

bool isDeadStructure(IRTSUnit* unit) {
    return unit->isStructure() && (!unit->getModel() || !unit->getModel()->isAlive());
}

int32_t lifeKey(IRTSUnit* unit) {
    return unit->getModel() ? static_cast<int32_t>(unit->getModel()->getLife()) : 0;
}

} // namespace

RTSFindTarget* RTSFindTarget::shared() {
    if (!instance) instance = new RTSFindTarget();
    return instance;
}

void RTSFindTarget::purge() {
    delete instance;
    instance = nullptr;
}

bool RTSFindTarget::filterTarget(IRTSPlayer* player, IRTSUnit* candidate, uint32_t staticRequired,
                                 uint32_t staticExcluded, uint32_t dynamicRequired, float distance, int minDistance,
                                 int maxDistance, IRTSUnit* reference) {
    if (!candidate || !player) return false;
    if (minDistance > 0 || maxDistance > 0) {
        if (candidate->isStructure()) {
            const double width = candidate->getDisplay() ? candidate->getDisplay()->getSizeX() : 0;
            maxDistance = static_cast<int>(std::trunc(static_cast<double>(maxDistance) + width * 0.5));
        }
        if (distance < static_cast<float>(minDistance) || distance > static_cast<float>(maxDistance)) return false;
    }
    if (reference && (dynamicRequired & RTS_UNIT_DYNAMIC_ATTRIBUTES_SAME_GROUP) != 0) {
        if (!candidate->getModel() || !reference->getModel() ||
            candidate->getModel()->getContainer() != reference->getModel()->getContainer()) {
            return false;
        }
    }
    return RTSUnitAttributesUtil::doVerify(player, candidate, staticRequired, staticExcluded, dynamicRequired);
}

bool RTSFindTarget::matchesPriority(IRTSPlayer* player, IRTSUnit* candidate, const RTSCfgTargetPriority* priority) {
    return priority && filterTarget(player, candidate, priority->firsttargetstaticattributefilter(), 0,
                                    priority->firsttargetdynamicattributefilter(), 0, 0, 0, nullptr);
}

IRTSUnit* RTSFindTarget::getTarget(IRTSPlayer* player, IRTSUnit* unit, const platform::Vec2& point,
                                   uint32_t staticRequired, uint32_t staticExcluded, uint32_t dynamicRequired,
                                   float minDistance, float maxDistance, const RTSTargetPriorities& priorities,
                                   int32_t order) {
    player = playerOf(player, unit);
    if (!player) return nullptr;
    if (unit && (!unit->getMover() || unit->getMover()->getType() == RTS_MOVER_TYPE_NONE) &&
        unit->getWeaponCount() > 0 && unit->getWeapon() && unit->getWeapon()->getModel()) {
        maxDistance = std::trunc(unit->getWeapon()->getModel()->getMaxRange());
    }
    struct Slot {
        int32_t best;
        IRTSUnit* unit;
    };
    std::vector<Slot> slots(priorities.size(), Slot{order, nullptr});
    Slot overall{order, nullptr};
    const int minimum = static_cast<int>(std::trunc(minDistance));
    const int maximum = static_cast<int>(std::trunc(maxDistance));
    for (IRTSUnit* u : RTSUnitManager::shared()->getUnits()) {
        if (u == unit) continue;
        const float d = distanceTo(point, u, order);
        if (!filterTarget(player, u, staticRequired, staticExcluded, dynamicRequired, d, minimum, maximum, nullptr)) {
            continue;
        }
        if (order == QV_ENGINE_FIND_TARGET_ORDER_DISTANCE) {
            const int32_t key = static_cast<int32_t>(d);
            if (static_cast<float>(overall.best) > d) overall = Slot{key, u};
            for (size_t i = 0; i < priorities.size(); ++i) {
                if (matchesPriority(player, u, priorities[i]) && static_cast<float>(slots[i].best) > d) {
                    slots[i] = Slot{key, u};
                }
            }
        } else if (order == QV_ENGINE_FIND_TARGET_ORDER_LIFE) {
            const int32_t l = lifeKey(u);
            if (overall.best > l) overall = Slot{l, u};
            for (size_t i = 0; i < priorities.size(); ++i) {
                if (matchesPriority(player, u, priorities[i]) && slots[i].best > l) slots[i] = Slot{l, u};
            }
        }
    }
    for (const Slot& slot : slots) {
        if (slot.unit) return slot.unit;
    }
    return overall.unit;
}

void RTSFindTarget::getTargets(IRTSPlayer* player, IRTSUnit* unit, const platform::Vec2& point,
                               uint32_t staticRequired, uint32_t staticExcluded, uint32_t dynamicRequired,
                               float minDistance, float maxDistance, const RTSTargetPriorities& priorities,
                               int32_t order, std::vector<IRTSUnit*>& out, unsigned count) {
    if (count == 1) {
        out.clear();
        IRTSUnit* found = getTarget(player, unit, point, staticRequired, staticExcluded, dynamicRequired, minDistance,
                                    maxDistance, priorities, order);
        if (found) out.push_back(found);
        return;
    }
    player = playerOf(player, unit);
    out.clear();
    if (!player) return;
    const int minimum = static_cast<int>(std::trunc(minDistance));
    const int maximum = static_cast<int>(std::trunc(maxDistance));
    std::vector<IRTSUnit*> candidates;
    std::vector<RTSEngineSortData> entries;
    for (IRTSUnit* u : RTSUnitManager::shared()->getUnits()) {
        if (u == unit || isDeadStructure(u)) continue;
        const float d = distanceTo(point, u, order);
        if (!filterTarget(player, u, staticRequired, staticExcluded, dynamicRequired, d, minimum, maximum, unit)) {
            continue;
        }
        RTSEngineSortData entry;
        entry.index = static_cast<int32_t>(candidates.size());
        entry.key = order == QV_ENGINE_FIND_TARGET_ORDER_LIFE ? lifeKey(u) : static_cast<int32_t>(d);
        candidates.push_back(u);
        entries.push_back(entry);
    }
    if (candidates.empty()) return;
    // Equal keys keep the list order, so that every build replays a battle alike.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RTSEngineSortData& a, const RTSEngineSortData& b) { return a.key < b.key; });
    if (priorities.empty()) {
        for (const RTSEngineSortData& entry : entries) {
            if (count != 0 && out.size() >= count) break;
            out.push_back(candidates[static_cast<size_t>(entry.index)]);
        }
        return;
    }
    for (const RTSCfgTargetPriority* priority : priorities) {
        for (const RTSEngineSortData& entry : entries) {
            IRTSUnit* candidate = candidates[static_cast<size_t>(entry.index)];
            if (matchesPriority(player, candidate, priority)) out.push_back(candidate);
        }
        if (!out.empty()) break;
    }
    if (count != 0 && out.size() > count) out.resize(count);
}

void RTSFindTarget::getTargets(IRTSPlayer* player, IRTSUnit* unit, const platform::Vec2& center,
                               uint32_t staticRequired, uint32_t staticExcluded, uint32_t dynamicRequired,
                               float radius, float angleFrom, float angleTo, const RTSTargetPriorities& priorities,
                               std::vector<IRTSUnit*>& out) {
    player = playerOf(player, unit);
    out.clear();
    if (!player) return;
    const platform::Vec2 e1(radius * std::cos(angleFrom), radius * std::sin(angleFrom));
    const platform::Vec2 e2(radius * std::cos(angleTo), radius * std::sin(angleTo));
    std::vector<IRTSUnit*> found;
    for (IRTSUnit* u : RTSUnitManager::shared()->getUnits()) {
        if (u == unit || isDeadStructure(u) || !u->getModel()) continue;
        if (!filterTarget(player, u, staticRequired, staticExcluded, dynamicRequired, 0, 0, 0, nullptr)) continue;
        if (RTSTrigonometricUtil::isPointInsideSector(center, u->getModel()->getPosition(), radius * radius, e2, e1)) found.push_back(u);
    }
    if (found.empty() || priorities.empty()) {
        out = found;
        return;
    }
    for (const RTSCfgTargetPriority* priority : priorities) {
        for (IRTSUnit* u : found) {
            if (matchesPriority(player, u, priority)) out.push_back(u);
        }
        if (!out.empty()) return;
    }
}

} // namespace Quarvel
