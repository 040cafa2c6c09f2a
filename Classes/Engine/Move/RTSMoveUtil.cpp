#include "Engine/Move/RTSMoveUtil.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/RTSBattleHash.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVCommUtil.h"
#include "config.pb.h"

namespace Quarvel {

std::map<int, uint32_t> RTSMoveUtil::m_dictSpace;
std::map<uint32_t, platform::Vec2> RTSMoveUtil::m_dictAttackPositions;
std::map<uint32_t, std::vector<uint32_t>> RTSMoveUtil::m_dictAttackers;

const int RTSMoveUtil::SEARCH_PATTERN[28][2] = {
    {0, -1}, {1, 0},  {0, 1},  {-1, 0},                                         // 1-4
    {1, -1}, {1, 1},  {-1, 1}, {-1, -1},                                        // 5-8
    {0, -2}, {2, 0},  {0, 2},  {-2, 0},                                         // 9-12
    {1, -2}, {2, -1}, {2, 1},  {1, 2},  {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2},   // 13-20
    {0, -3}, {3, 0},  {0, 3},  {-3, 0},                                         // 21-24
    {-2, -2}, {2, -2}, {2, 2}, {-2, 2},                                         // 25-28
};

namespace {

constexpr int kMechanicalRadius = 50;
constexpr int kInfantryRadius = 20;

uint32_t idOf(const IRTSUnit* unit) {
    return unit && unit->getModel() ? unit->getModel()->getId() : 0;
}

float radiusOf(const IRTSUnit* unit) {
    const IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    return model && model->getConfig() ? static_cast<float>(model->getConfig()->radius()) : 0.0f;
}

int spotKey(const platform::Vec2& c) {
    return static_cast<int>(std::trunc((c.x / 20) * 10000 + c.y / 20));
}

// Whether a layer point's path cell lies on the grid and is free of buildings.
bool walkable(const platform::Vec2& p) {
    const platform::Vec2 cell = RTSDirector::getInstance()->layerToGrid(p, RTSPathing::CELL);
    return RTSPathing::isInPathableArea(cell) && RTSPathing::getUnit(cell) == 0;
}

IRTSMoveModel* moveModelOf(const IRTSUnit* unit) {
    return unit && unit->getMover() ? unit->getMover()->getModel() : nullptr;
}

// Another unit of the same kind and spot grid holding an attack position nearer than
// its grid to p.
bool crowded(IRTSUnit* unit, IRTSUnit* other, const platform::Vec2& p) {
    const int radius = RTSMoveUtil::getRegroupRadius(unit);
    if (other->isAir() != unit->isAir() || RTSMoveUtil::getRegroupRadius(other) != radius) return false;
    auto found = RTSMoveUtil::m_dictAttackPositions.find(idOf(other));
    return found != RTSMoveUtil::m_dictAttackPositions.end() && found->second.distance(p) < radius;
}

bool candidate(const IRTSUnit* unit, const IRTSUnit* other) {
    return other && other != unit && other->getModel() && other->getModel()->isAlive() && !other->isHeroic() &&
           other->getMover();
}

} // namespace

int RTSMoveUtil::getRegroupRadius(IRTSUnit* unit) {
    const IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    const bool mechanical = model && model->getConfig() &&
                            (model->getConfig()->attributes() & RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_MECHANICAL) != 0;
    return mechanical ? kMechanicalRadius : kInfantryRadius;
}

float RTSMoveUtil::regroup(std::vector<platform::Vec2>& out, int count, int type, bool swap) {
    if (count <= 0) return 0;
    const RTSConfig::RTSCfgUnit* config = RTSConfiguration::shared()->getUnit(std::to_string(type));
    int s = config ? static_cast<int>(config->radius()) : 0;
    if (s < 15) s = 15;
    // A unit wider than a whole row still stands in one: at least one a row.
    int perRow = std::max(1, std::min(std::min(240 / s, 5), count));
    const int rows = (count + perRow - 1) / perRow;
    if (rows > 5) perRow += rows - 5;
    int x = (rows - 1 - rows / 2) * s;
    int placed = 0;
    for (int row = 0; row < rows && placed < count; ++row) {
        const float px = static_cast<float>(rows % 2 == 0 ? x + s * 0.5 : x);
        for (int slot = 0; slot < perRow && placed < count; ++slot, ++placed) {
            const float k = static_cast<float>(slot * s);
            out.push_back(swap ? platform::Vec2(k, px) : platform::Vec2(px, -k));
        }
        x -= s;
    }
    return static_cast<float>(s * rows);
}

platform::Vec2 RTSMoveUtil::regroup(const platform::Vec2& point, IRTSUnit* unit) {
    const uint32_t id = idOf(unit);
    for (auto it = m_dictSpace.begin(); it != m_dictSpace.end();) {
        it = it->second == id ? m_dictSpace.erase(it) : std::next(it);
    }
    const platform::Vec2 g = QVCommUtil::layer2Grid(point);
    if (m_dictSpace.find(spotKey(g)) == m_dictSpace.end()) {
        m_dictSpace[spotKey(g)] = id;
        return point;
    }
    float s = radiusOf(unit);
    if (s < 20) s = 20;
    for (const auto& offset : SEARCH_PATTERN) {
        const platform::Vec2 c(g.x + s * static_cast<float>(offset[0]), g.y + s * static_cast<float>(offset[1]));
        if (m_dictSpace.find(spotKey(c)) != m_dictSpace.end()) continue;
        const platform::Vec2 cell(std::trunc(c.x / 20), std::trunc(c.y / 20));
        if (RTSPathing::getUnit(cell) != 0) continue;
        m_dictSpace[spotKey(c)] = id;
        return QVCommUtil::grid2Layer(c);
    }
    return point;   // every spot around is taken: shared with others
}

platform::Vec2 RTSMoveUtil::regroup(IRTSUnit* target, IRTSUnit* unit) {
    if (!unit || !unit->getModel()) return platform::Vec2();
    if (!target || !target->getModel()) return unit->getModel()->getPosition();
    IRTSMoveModel* moveModel = moveModelOf(unit);
    if (moveModel) moveModel->holdFireUntilStopped = false;
    IRTSWeaponModel* weapon = unit->getWeapon() ? unit->getWeapon()->getModel() : nullptr;
    const float maxRange = weapon ? std::trunc(weapon->getMaxRange()) : 0.0f;
    const float range = std::trunc(maxRange * (weapon ? weapon->getRangeMultiplier() : 1.0f));
    const float attackable = static_cast<float>(target->getModel()->getAttackableSize());
    const platform::Vec2 tp = target->getModel()->getPosition();
    const platform::Vec2 up = unit->getModel()->getPosition();
    const float dist = std::trunc(up.distance(tp));
    const uint32_t id = idOf(unit);
    clearUnitAttackPosition(id);
    if (range >= dist) {
        m_dictAttackPositions[id] = up;
        addAttacker(idOf(target), id);
        return up;
    }
    const double a0 = std::atan2(up.y - tp.y, up.x - tp.x);
    // An air unit without brakes flies through its point and turns: it aims at the edge.
    const bool flyThrough = unit->isAir() && moveModel && !moveModel->hasBrake();
    const float ring = flyThrough ? std::trunc(attackable) : range - 1;
    const int g = getRegroupRadius(unit);
    // A weapon of no reach has no ring to spread on: only the line below remains.
    const double step = ring > 0 ? g / static_cast<double>(ring) : 0.0;
    int rings = static_cast<int>(maxRange) / g;
    if (rings < 1) rings = 1;
    platform::Vec2 found;
    auto search = [&](double arc, bool ignoreStructures) -> bool {
        const int n = ring > 0 ? static_cast<int>(ring * arc / g) : 0;
        for (int r = 0; r < rings; ++r) {
            const double d = ring - r * g;
            for (int i = 0; i < n; ++i) {
                for (int sign = 1; sign >= -1; sign -= 2) {
                    if (i == 0 && sign < 0) continue;
                    const double a = a0 + sign * i * step;
                    const platform::Vec2 p(static_cast<float>(tp.x + d * std::cos(a)),
                                           static_cast<float>(tp.y + d * std::sin(a)));
                    const bool taken =
                        ignoreStructures ? isAttackPositionCollide(unit, p) : isAttackPositionValid(unit, target, p);
                    if (taken) continue;
                    m_dictAttackPositions[id] = p;
                    if (moveModel) moveModel->holdFireUntilStopped = true;
                    found = p;
                    return true;
                }
            }
        }
        return false;
    };
    if (search(1.5707964, false) || search(0.5235988, true)) return found;
    const float r0 = std::trunc(radiusOf(target) * 40 * 0.5f);
    const float ca = static_cast<float>(std::cos(a0));
    const float sa = static_cast<float>(std::sin(a0));
    for (int k = 0; k <= 90; k += 10) {
        const platform::Vec2 p(tp.x + (r0 + k) * ca, tp.y + (r0 + k) * sa);
        if (walkable(p)) return p;
    }
    return platform::Vec2(tp.x + r0 * ca, tp.y + r0 * sa);
}

bool RTSMoveUtil::isAttackPositionValid(IRTSUnit* unit, IRTSUnit* target, const platform::Vec2& p) {
    if (!unit) return true;
    if (!unit->isAir() && !walkable(p)) return true;
    for (IRTSUnit* other : RTSUnitManager::shared()->getUnits()) {
        if (!candidate(unit, other)) continue;
        if (!other->isStructure()) {
            if (crowded(unit, other, p)) return true;
            continue;
        }
        if (!other->isBattle() || other->getModel()->isTrap() || other == target) continue;
        const IRTSWeaponModel* weapon = other->getWeapon() ? other->getWeapon()->getModel() : nullptr;
        if (weapon && p.distance(other->getModel()->getPosition()) < std::trunc(weapon->getMaxRange())) return true;
    }
    return false;
}

bool RTSMoveUtil::isAttackPositionCollide(IRTSUnit* unit, const platform::Vec2& p) {
    if (!unit) return true;
    if (!unit->isAir() && !walkable(p)) return true;
    for (IRTSUnit* other : RTSUnitManager::shared()->getUnits()) {
        if (candidate(unit, other) && !other->isStructure() && crowded(unit, other, p)) return true;
    }
    return false;
}

int RTSMoveUtil::addAttacker(uint32_t targetId, uint32_t attackerId) {
    std::vector<uint32_t>& list = m_dictAttackers[targetId];
    if (std::find(list.begin(), list.end(), attackerId) == list.end()) list.push_back(attackerId);
    return static_cast<int>(list.size());
}

void RTSMoveUtil::clearUnitAttackPosition(uint32_t unitId) {
    for (auto& entry : m_dictAttackers) {
        std::vector<uint32_t>& list = entry.second;
        list.erase(std::remove(list.begin(), list.end(), unitId), list.end());
    }
    m_dictAttackPositions.erase(unitId);
}

void RTSMoveUtil::clearAttackPositionCache(int64_t id) {
    if (id > 0) {
        auto found = m_dictAttackers.find(static_cast<uint32_t>(id));
        if (found == m_dictAttackers.end()) return;
        const std::vector<uint32_t> attackers = found->second;
        m_dictAttackers.erase(found);
        for (uint32_t attacker : attackers) m_dictAttackPositions.erase(attacker);
        return;
    }
    IRTSPlayer* current = RTSGame::shared()->getCurrentPlayer();
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        if (!unit || !unit->getModel() || unit->isStructure() || unit->getOwnerPlayer() != current) continue;
        if (!unit->isSelected()) continue;
        if (id == 0) {
            clearUnitAttackPosition(unit->getModel()->getId());
        } else {
            m_dictAttackPositions.erase(unit->getModel()->getId());
        }
    }
}

void RTSMoveUtil::clear() {
    m_dictSpace.clear();
    m_dictAttackPositions.clear();
    m_dictAttackers.clear();
}

void RTSMoveUtil::hashState(RTSBattleHash& hash) {
    hash.begin("places");
    // Each list in the order of the numbers both runs know the units by.
    std::vector<std::pair<int64_t, int64_t>> spaces;
    for (const auto& entry : m_dictSpace) spaces.emplace_back(entry.first, hash.idOf(entry.second));
    hash.add("spots", static_cast<int32_t>(spaces.size()));
    for (const auto& spot : spaces) {
        hash.add("spot", spot.first);
        hash.add("unit", spot.second);
    }
    std::vector<std::pair<int64_t, platform::Vec2>> positions;
    for (const auto& entry : m_dictAttackPositions) positions.emplace_back(hash.idOf(entry.first), entry.second);
    std::stable_sort(positions.begin(), positions.end(),
                     [](const std::pair<int64_t, platform::Vec2>& a, const std::pair<int64_t, platform::Vec2>& b) {
                         return a.first < b.first;
                     });
    hash.add("attackPositions", static_cast<int32_t>(positions.size()));
    for (const auto& position : positions) {
        hash.add("unit", position.first);
        hash.add("x", position.second.x);
        hash.add("y", position.second.y);
    }
    std::vector<std::pair<int64_t, std::vector<int64_t>>> attackers;
    for (const auto& entry : m_dictAttackers) {
        std::vector<int64_t> ids;
        for (uint32_t id : entry.second) ids.push_back(hash.idOf(id));
        attackers.emplace_back(hash.idOf(entry.first), ids);
    }
    std::stable_sort(attackers.begin(), attackers.end(),
                     [](const std::pair<int64_t, std::vector<int64_t>>& a,
                        const std::pair<int64_t, std::vector<int64_t>>& b) { return a.first < b.first; });
    hash.add("targets", static_cast<int32_t>(attackers.size()));
    for (const auto& target : attackers) {
        hash.add("target", target.first);
        for (int64_t id : target.second) hash.add("attacker", id);
    }
}

} // namespace Quarvel
