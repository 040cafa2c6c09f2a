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
#include "Engine/Unit/RTSUnitGrid.h"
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

// The attack positions held, filed in the unit grid's cells, so that the crowding check
// looks only at the positions near a spot. It mirrors RTSMoveUtil::m_dictAttackPositions,
// which changes only through placeAttacker() and forgetAttacker() below.
class AttackSpots {
public:
    struct Spot {
        uint32_t id;
        platform::Vec2 p;
    };

    AttackSpots()
        : cells_(static_cast<size_t>(kSide) * kSide), marked_(static_cast<size_t>(kSide) * kSide, 0) {}

    void add(uint32_t id, const platform::Vec2& p) {
        const int cell = cellOf(p);
        std::vector<Spot>& list = cell < 0 ? aside_ : cells_[static_cast<size_t>(cell)];
        if (cell >= 0 && !marked_[static_cast<size_t>(cell)]) {
            marked_[static_cast<size_t>(cell)] = 1;
            used_.push_back(cell);
        }
        list.push_back(Spot{id, p});
        ++count_;
    }
    void remove(uint32_t id, const platform::Vec2& p) {
        const int cell = cellOf(p);
        std::vector<Spot>& list = cell < 0 ? aside_ : cells_[static_cast<size_t>(cell)];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id != id) continue;
            list[i] = list.back();
            list.pop_back();
            --count_;
            ++removals_;
            return;
        }
    }
    void clear() {
        for (int cell : used_) {
            cells_[static_cast<size_t>(cell)].clear();
            marked_[static_cast<size_t>(cell)] = 0;
        }
        used_.clear();
        aside_.clear();
        count_ = 0;
        ++removals_;
    }
    // Filed again from the map when the two disagree.
    void check(const std::map<uint32_t, platform::Vec2>& positions) {
        if (count_ == positions.size()) return;
        clear();
        for (const auto& entry : positions) add(entry.first, entry.second);
    }
    // Whether a spot nearer than radius to p belongs to a unit that crowds.
    template <typename Crowds>
    bool any(const platform::Vec2& p, int radius, const Crowds& crowds) const {
        for (const Spot& spot : aside_) {
            if (nearer(spot.p, p, radius) && crowds(spot.id)) return true;
        }
        const float reach = static_cast<float>(radius);
        const int xa = std::max(0, virtualCellOf(p.x - reach));
        const int xb = std::min(kSide - 1, virtualCellOf(p.x + reach));
        const int ya = std::max(0, virtualCellOf(p.y - reach));
        const int yb = std::min(kSide - 1, virtualCellOf(p.y + reach));
        for (int y = ya; y <= yb; ++y) {
            for (int x = xa; x <= xb; ++x) {
                for (const Spot& spot : cells_[static_cast<size_t>(y * kSide + x)]) {
                    if (nearer(spot.p, p, radius) && crowds(spot.id)) return true;
                }
            }
        }
        return false;
    }

    // Calls f(id, position) for every spot aside and in the cells meeting the square of
    // half side reach about the point.
    template <typename F>
    void visit(const platform::Vec2& point, float reach, const F& f) const {
        for (const Spot& spot : aside_) f(spot.id, spot.p);
        const int xa = std::max(0, virtualCellOf(point.x - reach));
        const int xb = std::min(kSide - 1, virtualCellOf(point.x + reach));
        const int ya = std::max(0, virtualCellOf(point.y - reach));
        const int yb = std::min(kSide - 1, virtualCellOf(point.y + reach));
        for (int y = ya; y <= yb; ++y) {
            for (int x = xa; x <= xb; ++x) {
                for (const Spot& spot : cells_[static_cast<size_t>(y * kSide + x)]) f(spot.id, spot.p);
            }
        }
    }
    // Bumped whenever a spot goes (or the whole set is filed again).
    unsigned long removals() const { return removals_; }

private:
    // q.distance(p) < radius, the square root taken only where the square is too near
    // radius squared to tell.
    static bool nearer(const platform::Vec2& q, const platform::Vec2& p, int radius) {
        const double dx = static_cast<double>(q.x - p.x);
        const double dy = static_cast<double>(q.y - p.y);
        const double squared = dx * dx + dy * dy;
        const double r = radius;
        if (squared < (r - 0.01) * (r - 0.01)) return true;
        if (squared > (r + 0.01) * (r + 0.01)) return false;
        return q.distance(p) < radius;
    }

    // Cells of 32 layer units, about a spot grid's width, over the unit grid's area.
    static constexpr float kCell = 32.0f;
    static constexpr int kSide = static_cast<int>(RTSUnitGrid::kCell * RTSUnitGrid::kSide / kCell);

    static int virtualCellOf(float v) {
        const float c = std::floor((v - RTSUnitGrid::kOrigin) / kCell);
        if (!(c > -1048576.0f)) return -1048576;
        return c < 1048576.0f ? static_cast<int>(c) : 1048576;
    }
    // The cell of a point, or -1 outside the grid.
    static int cellOf(const platform::Vec2& p) {
        const int x = virtualCellOf(p.x);
        const int y = virtualCellOf(p.y);
        if (x < 0 || x >= kSide || y < 0 || y >= kSide) return -1;
        return y * kSide + x;
    }

    std::vector<std::vector<Spot>> cells_;
    std::vector<char> marked_;   // cells in used_
    std::vector<int> used_;
    std::vector<Spot> aside_;
    size_t count_ = 0;
    unsigned long removals_ = 0;
};

AttackSpots& attackSpots() {
    static AttackSpots spots;
    return spots;
}

void growCrowdedRings(uint32_t id, const platform::Vec2& p);

void placeAttacker(uint32_t id, const platform::Vec2& p) {
    auto found = RTSMoveUtil::m_dictAttackPositions.find(id);
    if (found != RTSMoveUtil::m_dictAttackPositions.end()) {
        attackSpots().remove(id, found->second);
        found->second = p;
    } else {
        RTSMoveUtil::m_dictAttackPositions.emplace(id, p);
    }
    attackSpots().add(id, p);
    growCrowdedRings(id, p);
}

void forgetAttacker(uint32_t id) {
    auto found = RTSMoveUtil::m_dictAttackPositions.find(id);
    if (found == RTSMoveUtil::m_dictAttackPositions.end()) return;
    attackSpots().remove(id, found->second);
    RTSMoveUtil::m_dictAttackPositions.erase(found);
}

// The spot pool of move orders by unit: which spots each unit holds, so that a unit's
// new order frees its old spots without a walk over every spot. It mirrors
// RTSMoveUtil::m_dictSpace, which changes only through takeSpot() and freeSpots().
std::map<uint32_t, std::vector<int>>& spotsHeld() {
    static std::map<uint32_t, std::vector<int>> held;
    return held;
}
size_t& spotsHeldCount() {
    static size_t count = 0;
    return count;
}

void takeSpot(int key, uint32_t id) {
    RTSMoveUtil::m_dictSpace[key] = id;
    spotsHeld()[id].push_back(key);
    ++spotsHeldCount();
}

void freeSpots(uint32_t id) {
    std::map<int, uint32_t>& space = RTSMoveUtil::m_dictSpace;
    if (spotsHeldCount() != space.size()) {
        // Filed again from the pool when the two disagree.
        spotsHeld().clear();
        for (const auto& entry : space) spotsHeld()[entry.second].push_back(entry.first);
        spotsHeldCount() = space.size();
    }
    auto found = spotsHeld().find(id);
    if (found == spotsHeld().end()) return;
    for (int key : found->second) space.erase(key);
    spotsHeldCount() -= found->second.size();
    spotsHeld().erase(found);
}

// What an attack position is checked against during one search for a unit: its own
// kind, and the armed structures whose reach may cover a spot of the search, with their
// positions and reach as they stand (nothing changes while a search runs).
struct Probe {
    IRTSUnit* unit = nullptr;
    bool air = false;
    int radius = 0;
    std::vector<std::pair<platform::Vec2, float>> reach;
    unsigned stamp = 0;   // of the answers kept for the search's small ids
};

// Whether an id's units crowd a search: kept for the search, since nothing changes while
// it runs.
constexpr uint32_t kKeptIds = 4096;
unsigned s_probeStamp = 0;
unsigned s_keptStamp[kKeptIds];
bool s_kept[kKeptIds];

// From the spatial index: the unit's kind, and the armed structures other than the target;
// with a bound, only those whose reach comes nearer than bound to the centre (every spot of
// the search lies within bound of it).
Probe crowdProbeOf(IRTSUnit* unit) {
    Probe probe;
    probe.unit = unit;
    probe.air = unit->isAir();
    probe.radius = RTSMoveUtil::getRegroupRadius(unit);
    probe.stamp = ++s_probeStamp;
    return probe;
}

Probe probeOf(IRTSUnit* unit, IRTSUnit* target, const platform::Vec2* centre, float bound) {
    Probe probe = crowdProbeOf(unit);
    const RTSUnitGrid& grid = RTSUnitManager::shared()->getGrid();
    for (int index : grid.structures()) {
        IRTSUnit* other = grid.entries()[static_cast<size_t>(index)].unit;
        if (other == target || !other->isBattle() || !other->isStructure()) continue;
        if (!candidate(unit, other) || other->getModel()->isTrap()) continue;
        const IRTSWeaponModel* weapon = other->getWeapon() ? other->getWeapon()->getModel() : nullptr;
        if (!weapon) continue;
        const platform::Vec2& at = other->getModel()->getPosition();
        const float range = std::trunc(weapon->getMaxRange());
        // Out of every spot's way, by the triangle inequality with a unit to spare.
        if (centre && at.distance(*centre) >= range + bound + 1) continue;
        probe.reach.emplace_back(at, range);
    }
    return probe;
}

// Another unit of the probe's kind and spot grid holds an attack position nearer than its
// grid to p: the crowding check of the list walk, from the attack positions near p.
bool crowdedNear(const Probe& probe, const platform::Vec2& p) {
    AttackSpots& spots = attackSpots();
    spots.check(RTSMoveUtil::m_dictAttackPositions);
    const RTSUnitGrid& grid = RTSUnitManager::shared()->getGrid();
    return spots.any(p, probe.radius, [&](uint32_t id) {
        const bool keep = id < kKeptIds;
        if (keep && s_keptStamp[id] == probe.stamp) return s_kept[id];
        const bool crowds = grid.anyWithId(id, [&](int index) {
            IRTSUnit* other = grid.entries()[static_cast<size_t>(index)].unit;
            if (!candidate(probe.unit, other) || other->isStructure()) return false;
            return other->isAir() == probe.air && RTSMoveUtil::getRegroupRadius(other) == probe.radius;
        });
        if (keep) {
            s_keptStamp[id] = probe.stamp;
            s_kept[id] = crowds;
        }
        return crowds;
    });
}

// The list walk's answers, asked in another order: each check is without side effects and
// any one of them takes the spot.
bool probeValid(const Probe& probe, const platform::Vec2& p) {
    if (crowdedNear(probe, p)) return true;
    for (const auto& structure : probe.reach) {
        if (p.distance(structure.first) < structure.second) return true;
    }
    return !probe.air && !walkable(p);
}

bool probeCollide(const Probe& probe, const platform::Vec2& p) {
    return crowdedNear(probe, p) || (!probe.air && !walkable(p));
}

// --- spots passed over without being looked at ---
//
// The search walks the spots of a ring about the target in a fixed order and takes the
// first one free. Most spots of a crowded ring are taken, and the search for each of an
// order's attackers walks them again; so the arcs of a ring that are surely taken (every
// point of them nearer than its grid less a hundredth to another attacker's position, or
// than its reach less a hundredth to an armed structure) are kept, and a spot whose angle
// lies inside one is passed over: the list walk would have found it taken too. Spots near
// the arcs' ends, and every other, are checked in full.

constexpr double kPi = 3.14159265358979323846;
// A hundredth of a layer unit: far above the rounding of a spot's position and of the
// distances the checks compare, which stay below a thousandth.
constexpr double kSure = 0.01;
// An arc's ends are drawn in by a millionth of a radian against the rounding of angles.
constexpr double kSureAngle = 1e-6;

// An open arc of angles, inside (-pi - 1, pi + 1).
struct Arc {
    double lo;
    double hi;
};

// The angle in (-pi, pi].
double wrapped(double a) {
    double w = std::remainder(a, 2 * kPi);
    if (w <= -kPi) w += 2 * kPi;
    return w;
}

void insertArc(std::vector<Arc>& arcs, Arc arc) {
    if (!(arc.lo < arc.hi)) return;
    // Open arcs join only where they overlap: a shared end point is in neither.
    auto first = std::lower_bound(arcs.begin(), arcs.end(), arc.lo,
                                  [](const Arc& a, double lo) { return a.hi <= lo; });
    auto last = first;
    while (last != arcs.end() && last->lo < arc.hi) {
        arc.lo = std::min(arc.lo, last->lo);
        arc.hi = std::max(arc.hi, last->hi);
        ++last;
    }
    first = arcs.erase(first, last);
    arcs.insert(first, arc);
}

bool insideArcs(const std::vector<Arc>& arcs, double angle) {
    auto next = std::upper_bound(arcs.begin(), arcs.end(), angle, [](double a, const Arc& arc) { return a < arc.lo; });
    return next != arcs.begin() && angle < std::prev(next)->hi;
}

// The angles of the circle of radius ring about centre whose points are nearer than
// within - kSure to q, as one or two arcs (an arc across +-pi is cut in two).
void addArcs(std::vector<Arc>& arcs, const platform::Vec2& centre, double ring, const platform::Vec2& q,
             double within) {
    const double vx = static_cast<double>(q.x) - centre.x;
    const double vy = static_cast<double>(q.y) - centre.y;
    const double dq = std::sqrt(vx * vx + vy * vy);
    const double r = within - kSure;
    if (!(r > 0) || !std::isfinite(dq) || !std::isfinite(ring)) return;
    if (ring < 1e-9 || dq < 1e-9) {
        // The circle is a point, or q its centre: all of it or none.
        if (std::fabs(ring - dq) < r) insertArc(arcs, Arc{-kPi - 1, kPi + 1});
        return;
    }
    const double c = (ring * ring + dq * dq - r * r) / (2 * ring * dq);
    if (c >= 1) return;
    if (c <= -1) {
        insertArc(arcs, Arc{-kPi - 1, kPi + 1});
        return;
    }
    const double half = std::acos(c) - kSureAngle;
    if (!(half > 0)) return;
    const double mid = std::atan2(vy, vx);
    const double lo = mid - half;
    const double hi = mid + half;
    if (lo <= -kPi) {
        insertArc(arcs, Arc{-kPi - 1, hi});
        insertArc(arcs, Arc{lo + 2 * kPi, kPi + 1});
    } else if (hi > kPi) {
        insertArc(arcs, Arc{lo, kPi + 1});
        insertArc(arcs, Arc{-kPi - 1, hi - 2 * kPi});
    } else {
        insertArc(arcs, Arc{lo, hi});
    }
}

// The unit kind a holder of an attack position crowds: its air flag and spot grid, or -1
// for a unit that crowds no one (dead, a hero, a structure, without a mover).
int holderKind(const IRTSUnit* other) {
    if (!candidate(nullptr, other) || other->isStructure()) return -1;
    return (other->isAir() ? 1 : 0) + 2 * RTSMoveUtil::getRegroupRadius(const_cast<IRTSUnit*>(other));
}

int kindOf(const Probe& probe) {
    return (probe.air ? 1 : 0) + 2 * probe.radius;
}

// Whether one of the listed units with the id is of the kind.
bool holdsKind(const RTSUnitGrid& grid, uint32_t id, int kind) {
    return grid.anyWithId(id, [&](int index) {
        return holderKind(grid.entries()[static_cast<size_t>(index)].unit) == kind;
    });
}

// The crowded arcs of one ring about one target for one unit kind, kept across the
// searches of an order and grown by each attack position placed; dropped when a position
// goes, a unit dies or comes back, or the list is filed again.
struct CrowdedRing {
    platform::Vec2 centre;
    double ring;
    int kind;
    std::vector<Arc> arcs;
};

class CrowdedRings {
public:
    const std::vector<Arc>& arcsOf(const platform::Vec2& centre, double ring, int kind, int radius) {
        const RTSUnitGrid& grid = RTSUnitManager::shared()->getGrid();
        refresh(grid);
        for (const CrowdedRing& kept : rings_) {
            if (kept.ring == ring && kept.kind == kind && kept.centre.x == centre.x && kept.centre.y == centre.y) {
                return kept.arcs;
            }
        }
        if (rings_.size() >= kKept) rings_.clear();
        rings_.push_back(CrowdedRing{centre, ring, kind, {}});
        CrowdedRing& made = rings_.back();
        made.arcs.reserve(16);
        const float reach = static_cast<float>(ring + radius + 1);
        attackSpots().visit(centre, reach, [&](uint32_t id, const platform::Vec2& q) {
            if (holdsKind(grid, id, kind)) addArcs(made.arcs, centre, ring, q, radius);
        });
        return made.arcs;
    }

    // A position was placed: the rings it crowds grow.
    void placed(uint32_t id, const platform::Vec2& q) {
        if (rings_.empty()) return;
        const RTSUnitGrid& grid = RTSUnitManager::shared()->getGrid();
        refresh(grid);
        for (CrowdedRing& kept : rings_) {
            // The kind's spot grid is the crowding radius.
            if (holdsKind(grid, id, kept.kind)) addArcs(kept.arcs, kept.centre, kept.ring, q, kept.kind / 2);
        }
    }

    void clear() { rings_.clear(); }

private:
    static constexpr size_t kKept = 64;

    void refresh(const RTSUnitGrid& grid) {
        const unsigned long removals = attackSpots().removals();
        if (grid.generation() == generation_ && RTSUnitGrid::lives() == lives_ && removals == removals_) return;
        rings_.clear();
        generation_ = grid.generation();
        lives_ = RTSUnitGrid::lives();
        removals_ = removals;
    }

    std::vector<CrowdedRing> rings_;
    unsigned generation_ = 0;
    unsigned long lives_ = 0;
    unsigned long removals_ = 0;
};

CrowdedRings& crowdedRings() {
    static CrowdedRings rings;
    return rings;
}

void growCrowdedRings(uint32_t id, const platform::Vec2& p) {
    crowdedRings().placed(id, p);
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
    freeSpots(id);
    const platform::Vec2 g = QVCommUtil::layer2Grid(point);
    if (m_dictSpace.find(spotKey(g)) == m_dictSpace.end()) {
        takeSpot(spotKey(g), id);
        return point;
    }
    float s = radiusOf(unit);
    if (s < 20) s = 20;
    for (const auto& offset : SEARCH_PATTERN) {
        const platform::Vec2 c(g.x + s * static_cast<float>(offset[0]), g.y + s * static_cast<float>(offset[1]));
        if (m_dictSpace.find(spotKey(c)) != m_dictSpace.end()) continue;
        const platform::Vec2 cell(std::trunc(c.x / 20), std::trunc(c.y / 20));
        if (RTSPathing::getUnit(cell) != 0) continue;
        takeSpot(spotKey(c), id);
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
        placeAttacker(id, up);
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
    // Every spot of the search lies within the largest ring's distance of the target.
    const bool indexed = RTSUnitManager::shared()->hasSpatialIndex();
    const float bound = std::max(std::fabs(ring), std::fabs(ring - static_cast<float>((rings - 1) * g))) + 1;
    const Probe probe = indexed ? probeOf(unit, target, &tp, bound) : Probe();
    platform::Vec2 found;
    std::vector<Arc> reachArcs;
    auto search = [&](double arc, bool ignoreStructures) -> bool {
        const int n = ring > 0 ? static_cast<int>(ring * arc / g) : 0;
        for (int r = 0; r < rings; ++r) {
            const double d = ring - r * g;
            // The arcs of this ring surely taken, from the index.
            const std::vector<Arc>* crowdedArcs = nullptr;
            reachArcs.clear();
            if (indexed && n > 0) {
                crowdedArcs = &crowdedRings().arcsOf(tp, std::fabs(d), kindOf(probe), probe.radius);
                if (!ignoreStructures) {
                    for (const auto& structure : probe.reach) {
                        addArcs(reachArcs, tp, std::fabs(d), structure.first, structure.second);
                    }
                }
            }
            // The angle about the target of a spot at angle a: a ring inside the target's
            // centre lies on the other side.
            const double turn = d < 0 ? kPi : 0;
            for (int i = 0; i < n; ++i) {
                for (int sign = 1; sign >= -1; sign -= 2) {
                    if (i == 0 && sign < 0) continue;
                    const double a = a0 + sign * i * step;
                    if (crowdedArcs) {
                        const double around = wrapped(a + turn);
                        if (insideArcs(*crowdedArcs, around) || insideArcs(reachArcs, around)) continue;
                    }
                    const platform::Vec2 p(static_cast<float>(tp.x + d * std::cos(a)),
                                           static_cast<float>(tp.y + d * std::sin(a)));
                    bool taken = false;
                    if (indexed) {
                        taken = ignoreStructures ? probeCollide(probe, p) : probeValid(probe, p);
                    } else {
                        taken = ignoreStructures ? isAttackPositionCollide(unit, p)
                                                 : isAttackPositionValid(unit, target, p);
                    }
                    if (taken) continue;
                    placeAttacker(id, p);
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
    if (RTSUnitManager::shared()->hasSpatialIndex()) return probeValid(probeOf(unit, target, nullptr, 0), p);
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
    if (RTSUnitManager::shared()->hasSpatialIndex()) return probeCollide(crowdProbeOf(unit), p);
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
    forgetAttacker(unitId);
}

void RTSMoveUtil::clearAttackPositionCache(int64_t id) {
    if (id > 0) {
        auto found = m_dictAttackers.find(static_cast<uint32_t>(id));
        if (found == m_dictAttackers.end()) return;
        const std::vector<uint32_t> attackers = found->second;
        m_dictAttackers.erase(found);
        for (uint32_t attacker : attackers) forgetAttacker(attacker);
        return;
    }
    IRTSPlayer* current = RTSGame::shared()->getCurrentPlayer();
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        if (!unit || !unit->getModel() || unit->isStructure() || unit->getOwnerPlayer() != current) continue;
        if (!unit->isSelected()) continue;
        if (id == 0) {
            clearUnitAttackPosition(unit->getModel()->getId());
        } else {
            forgetAttacker(unit->getModel()->getId());
        }
    }
}

void RTSMoveUtil::clear() {
    m_dictSpace.clear();
    spotsHeld().clear();
    spotsHeldCount() = 0;
    m_dictAttackPositions.clear();
    attackSpots().clear();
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
