#include "Engine/Target/RTSFindTarget.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Display/IRTSDisplay.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/State/RTSTrigonometricUtil.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitGrid.h"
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

// --- the searches from the spatial index ---
//
// A search by distance decides among the units that pass its filter in list order, each
// nearer unit (by whole layer units) taking the place of the one before: the first unit of
// the list at the least whole distance wins. The index hands the search the units that can
// matter, in list order: every unit aside, and the units of the cells about the point out
// to where no unit farther can pass the filter or beat the best found so far.

bool finitePoint(const platform::Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Half the widest structure's drawing: a structure's reach grows by half its width.
double widestHalf(const RTSUnitGrid& grid) {
    int widest = 0;
    for (int index : grid.structures()) {
        const IRTSUnit* unit = grid.entries()[static_cast<size_t>(index)].unit;
        if (unit->getDisplay()) widest = std::max(widest, unit->getDisplay()->getSizeX());
    }
    return widest * 0.5;
}

// Whether the filter refuses every unit of the owner: the searching player's own units
// are never enemies, others' never his own.
bool refusedOwner(IRTSPlayer* owner, IRTSPlayer* player, uint32_t dynamicRequired) {
    if ((dynamicRequired & RTS_UNIT_DYNAMIC_ATTRIBUTES_ENEMY) != 0 && owner == player) return true;
    return (dynamicRequired & RTS_UNIT_DYNAMIC_ATTRIBUTES_WE) != 0 && owner != player;
}

// Appends to out, in list order, the entry indices of the units about the point that a
// search can take: all within the square of half side reach, and all aside.
void unitsNear(const RTSUnitGrid& grid, const platform::Vec2& point, double reach, IRTSPlayer* player,
               uint32_t dynamicRequired, std::vector<int>& out) {
    grid.near(point, static_cast<float>(std::min(reach, 1e9)),
              [&](IRTSPlayer* owner) { return !refusedOwner(owner, player, dynamicRequired); }, out);
    std::sort(out.begin(), out.end());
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
    // A unit that passed the filter at distance d takes the slots it beats.
    auto decide = [&](IRTSUnit* u, float d) {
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
    };
    auto consider = [&](IRTSUnit* u) {
        if (u == unit) return;
        const float d = distanceTo(point, u, order);
        if (!filterTarget(player, u, staticRequired, staticExcluded, dynamicRequired, d, minimum, maximum, nullptr)) {
            return;
        }
        decide(u, d);
    };
    RTSUnitManager* manager = RTSUnitManager::shared();
    if (order == QV_ENGINE_FIND_TARGET_ORDER_DISTANCE && manager->hasSpatialIndex() && finitePoint(point)) {
        const RTSUnitGrid& grid = manager->getGrid();
        const std::vector<RTSUnitGrid::Entry>& entries = grid.entries();
        std::vector<std::pair<int, float>> taken;   // entry index, distance
        // The least distance of a unit passing the filter so far: overall, and of the
        // first priority's.
        float nearest = INFINITY;
        float nearestFirst = INFINITY;
        auto look = [&](int index) {
            const RTSUnitGrid::Entry& entry = entries[static_cast<size_t>(index)];
            if (entry.unit == unit || refusedOwner(entry.owner, player, dynamicRequired)) return;
            const float d = distanceTo(point, entry.unit, order);
            if (!filterTarget(player, entry.unit, staticRequired, staticExcluded, dynamicRequired, d, minimum, maximum,
                              nullptr)) {
                return;
            }
            taken.emplace_back(index, d);
            nearest = std::min(nearest, d);
            if (!priorities.empty() && matchesPriority(player, entry.unit, priorities[0])) {
                nearestFirst = std::min(nearestFirst, d);
            }
        };
        for (int index : grid.aside()) look(index);
        const bool ranged = minimum > 0 || maximum > 0;
        double limit = -1;   // the farthest a unit may be and pass the range, once needed
        grid.rings(
            point, [&](IRTSPlayer* owner) { return !refusedOwner(owner, player, dynamicRequired); },
            [&](const std::vector<int>& cell) {
                for (int index : cell) look(index);
            },
            [&](double lower) {
                // Nothing farther passes the range ...
                if (ranged && lower > maximum) {
                    if (limit < 0) limit = maximum + widestHalf(grid);
                    if (lower > limit) return true;
                }
                // ... or comes a whole unit nearer than the best, which decides the search.
                const float decisive = priorities.empty() ? nearest : nearestFirst;
                return decisive + 1 <= lower;
            });
        // Decided in list order, as the list walk decides; indices are distinct.
        std::sort(taken.begin(), taken.end());
        for (const auto& found : taken) decide(entries[static_cast<size_t>(found.first)].unit, found.second);
    } else {
        for (IRTSUnit* u : manager->getUnits()) consider(u);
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
    auto consider = [&](IRTSUnit* u) {
        if (u == unit || isDeadStructure(u)) return;
        const float d = distanceTo(point, u, order);
        if (!filterTarget(player, u, staticRequired, staticExcluded, dynamicRequired, d, minimum, maximum, unit)) {
            return;
        }
        RTSEngineSortData entry;
        entry.index = static_cast<int32_t>(candidates.size());
        entry.key = order == QV_ENGINE_FIND_TARGET_ORDER_LIFE ? lifeKey(u) : static_cast<int32_t>(d);
        candidates.push_back(u);
        entries.push_back(entry);
    };
    RTSUnitManager* manager = RTSUnitManager::shared();
    if (order == QV_ENGINE_FIND_TARGET_ORDER_DISTANCE && (minimum > 0 || maximum > 0) && manager->hasSpatialIndex() &&
        finitePoint(point)) {
        // Only units within the range (a structure's grown by half its width) pass.
        const RTSUnitGrid& grid = manager->getGrid();
        std::vector<int> near;
        unitsNear(grid, point, maximum + widestHalf(grid) + 1, player, dynamicRequired, near);
        for (int index : near) {
            const RTSUnitGrid::Entry& entry = grid.entries()[static_cast<size_t>(index)];
            if (!refusedOwner(entry.owner, player, dynamicRequired)) consider(entry.unit);
        }
    } else {
        for (IRTSUnit* u : manager->getUnits()) consider(u);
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
    auto consider = [&](IRTSUnit* u) {
        if (u == unit || isDeadStructure(u) || !u->getModel()) return;
        if (!filterTarget(player, u, staticRequired, staticExcluded, dynamicRequired, 0, 0, 0, nullptr)) return;
        if (RTSTrigonometricUtil::isPointInsideSector(center, u->getModel()->getPosition(), radius * radius, e2, e1)) found.push_back(u);
    };
    RTSUnitManager* manager = RTSUnitManager::shared();
    if (manager->hasSpatialIndex() && finitePoint(center) && std::isfinite(radius)) {
        // Only units within the radius are inside the sector.
        const RTSUnitGrid& grid = manager->getGrid();
        std::vector<int> near;
        unitsNear(grid, center, std::fabs(static_cast<double>(radius)) + 1, player, dynamicRequired, near);
        for (int index : near) {
            const RTSUnitGrid::Entry& entry = grid.entries()[static_cast<size_t>(index)];
            if (!refusedOwner(entry.owner, player, dynamicRequired)) consider(entry.unit);
        }
    } else {
        for (IRTSUnit* u : manager->getUnits()) consider(u);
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
