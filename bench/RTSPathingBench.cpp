// The path finder's frame with 100 ground units asking for ways across a dense base of
// 80 buildings on the 80 x 80 grid, with building ids looked up in an index against the
// scan of the unit list for every neighbour; and the attack positions of a 50-unit
// attack order on a defended target against a single attacker of an open target.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "App/QVGameWiring.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/Move/RTSPathing.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Unit/RTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"

namespace {

using namespace Quarvel;
using platform::Vec2;

constexpr int kBuildings = 80;
constexpr int kWalkers = 100;
constexpr int kAttackers = 50;

RTSConfig::RTSCfgUnit& type(const char* id, uint32_t attributes, int radius, float speed) {
    static std::vector<RTSConfig::RTSCfgUnit*> types;   // kept for the process
    RTSConfig::RTSCfgUnit* t = new RTSConfig::RTSCfgUnit();
    t->set_id(id);
    t->set_attributes(attributes);
    t->set_radius(radius);
    t->mutable_display()->set_displaytype(RTSConfig::RTS_DISPLAY_TYPE_NONE);
    if (speed > 0) {
        RTSConfig::RTSCfgMover* m = t->mutable_mover();
        m->set_type(RTSConfig::RTS_MOVER_TYPE_WALK);
        m->set_speed(speed);
        m->set_acceleration(1);
        m->set_deceleration(1);
        m->set_turn(10);
    }
    types.push_back(t);
    return *t;
}

RTSUnit* unit(RTSConfig::RTSCfgUnit& t, uint32_t id, const Vec2& at, float range) {
    RTSUnit* u = new RTSUnit();
    RTSUnitModel* model = new RTSUnitModel();
    model->setConfig(&t);
    model->setAttributes(t.attributes());
    model->setType(t.id());
    model->setId(id);
    model->setPosition(at);
    u->setModel(model);
    if (range > 0) {
        IRTSWeapon* weapon = new IRTSWeapon(u);
        IRTSWeaponModel* weaponModel = new IRTSWeaponModel();
        weaponModel->setMaxRange(range);
        weapon->setModel(weaponModel);
        u->setWeapon(weapon);
    }
    RTSUnitManager::shared()->addUnit(u);
    return u;
}

Vec2 layer(float cx, float cy) { return RTSDirector::getInstance()->gridToLayer(Vec2(cx, cy), 20); }

// The dense base: 80 buildings of radius 2 (2 x 2 blocked cells each) in rows across the
// middle of the grid, two cells apart, and 100 soldiers on its left asking for the right.
struct Base {
    std::vector<RTSUnit*> buildings;
    std::vector<RTSUnit*> soldiers;
    std::vector<Vec2> from, to;

    // soldiersFirst: the army is in the unit list before the base, so that every scan for
    // a building's id walks past the whole army.
    explicit Base(bool soldiersFirst = false) {
        // The game's seams, installed as the launcher installs them before the game starts.
        Quarvel::installGameWiring();
        RTSConfig::RTSCfgUnit& house = type("b", RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE |
                                                     RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_GROUND, 2, 0);
        RTSConfig::RTSCfgUnit& soldier = type("s", RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_GROUND, 1, 2);
        std::fill(std::begin(RTSPathing::MAP), std::end(RTSPathing::MAP), 0);
        auto addSoldiers = [&] {
            for (int i = 0; i < kWalkers; ++i) {
                const float sy = 2.5f + static_cast<float>((i * 7) % 76);
                const float sx = 0.5f + static_cast<float>((i * 3) % 14);
                from.push_back(layer(sx, sy));
                to.push_back(layer(66.5f + static_cast<float>((i * 7) % 14), static_cast<float>((i * 13) % 76) + 2.5f));
                soldiers.push_back(unit(soldier, 1 + static_cast<uint32_t>(i), from.back(), 0));
            }
        };
        if (soldiersFirst) addSoldiers();
        for (int i = 0; i < kBuildings; ++i) {
            const int gx = 16 + (i % 10) * 5;
            const int gy = 4 + (i / 10) * 9;
            const uint32_t id = 1000 + static_cast<uint32_t>(i);
            buildings.push_back(unit(house, id, layer(static_cast<float>(gx), static_cast<float>(gy)), 0));
            // The footprint without its border, as the grid rebuild lays it.
            for (int x = gx + 1; x <= gx + 2; ++x) {
                for (int y = gy + 1; y <= gy + 2; ++y) RTSPathing::MAP[y * RTSPathing::GRID + x] = static_cast<int>(id);
            }
        }
        if (!soldiersFirst) addSoldiers();
    }
    ~Base() {
        RTSPathing::shared()->clear();
        RTSUnitManager::shared()->clear();
        for (RTSUnit* b : buildings) delete b;
        std::fill(std::begin(RTSPathing::MAP), std::end(RTSPathing::MAP), 0);
    }

    // Every soldier asks again; answers the number of requests queued.
    int ask() {
        int queued = 0;
        for (int i = 0; i < kWalkers; ++i) {
            IRTSMoveModel* m = soldiers[i]->getMover()->getModel();
            if (!RTSPathing::shared()->getPath(from[i], to[i], soldiers[i])) continue;
            m->setAcceptedPathSerial(m->getPathSerial());
            m->setPathSerial(m->getPathSerial() + 1);
            m->pathPending = true;
            ++queued;
        }
        return queued;
    }
};

void pathTick(benchmark::State& state, bool index, bool soldiersFirst) {
    Base base(soldiersFirst);
    RTSPathing::setMapIndexEnabled(index);
    int queued = 0;
    int searches = 0;
    size_t groups = 0;
    for (auto _ : state) {
        state.PauseTiming();
        queued = base.ask();
        groups = RTSPathing::shared()->getGroups().size();
        state.ResumeTiming();
        RTSPathing::shared()->tick();
        state.PauseTiming();
        searches = 0;
        for (RTSUnit* s : base.soldiers) searches += s->getMover()->getModel()->pathPending ? 0 : 1;
        state.ResumeTiming();
    }
    RTSPathing::setMapIndexEnabled(true);
    state.counters["requests"] = queued;
    state.counters["answered"] = searches;
    state.counters["searches"] = static_cast<double>(groups);
    state.counters["budget_ms"] = 19;
}

// Baseline: every neighbour of every node scans the unit list for the building's id.
void BM_PathTickScanningTheUnitList(benchmark::State& state) { pathTick(state, false, false); }
BENCHMARK(BM_PathTickScanningTheUnitList)->Unit(benchmark::kMillisecond);

void BM_PathTickWithTheIdIndex(benchmark::State& state) { pathTick(state, true, false); }
BENCHMARK(BM_PathTickWithTheIdIndex)->Unit(benchmark::kMillisecond);

// The same with the army listed before the base.
void BM_PathTickScanningPastTheArmy(benchmark::State& state) { pathTick(state, false, true); }
BENCHMARK(BM_PathTickScanningPastTheArmy)->Unit(benchmark::kMillisecond);

void BM_PathTickWithTheIdIndexArmyFirst(benchmark::State& state) { pathTick(state, true, true); }
BENCHMARK(BM_PathTickWithTheIdIndexArmyFirst)->Unit(benchmark::kMillisecond);

// One search across the base, for the time per query.
void BM_PathQueryAcrossTheBase(benchmark::State& state) {
    Base base;
    std::vector<Vec2> path;
    const Vec2 s = RTSDirector::getInstance()->layerToGrid(base.from[3], 20);
    const Vec2 e = RTSDirector::getInstance()->layerToGrid(base.to[3], 20);
    for (auto _ : state) {
        path.clear();
        RTSPathing::find(path, s, e, 0);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["cells"] = static_cast<double>(path.size());
}
BENCHMARK(BM_PathQueryAcrossTheBase)->Unit(benchmark::kMicrosecond);

// The attack order: a target ringed by armed towers whose reach covers the first pass's
// spots, and 50 attackers on one side, each searching its position in one frame.
struct Siege {
    RTSUnit* target = nullptr;
    std::vector<RTSUnit*> towers;
    std::vector<RTSUnit*> attackers;

    explicit Siege(bool defended, int count) {
        RTSConfig::RTSCfgUnit& house = type("t", RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE |
                                                     RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_GROUND, 3, 0);
        RTSConfig::RTSCfgUnit& tower = type("w", RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE |
                                                     RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_GROUND |
                                                     RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_COMBAT, 2, 0);
        RTSConfig::RTSCfgUnit& soldier = type("a", RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_GROUND, 1, 2);
        target = unit(house, 900, Vec2(0, 0), 0);
        if (defended) {
            const Vec2 spots[] = {{250, 0}, {-250, 0}, {0, 250}, {0, -250}, {180, 180}, {-180, 180}};
            uint32_t id = 901;
            for (const Vec2& p : spots) towers.push_back(unit(tower, id++, p, 300));
        }
        for (int i = 0; i < count; ++i) {
            attackers.push_back(unit(soldier, 1 + static_cast<uint32_t>(i),
                                     Vec2(800 + static_cast<float>(i % 10) * 20, static_cast<float>(i / 10) * 20), 150));
        }
    }
    ~Siege() {
        RTSMoveUtil::clear();
        RTSUnitManager::shared()->clear();
        delete target;
        for (RTSUnit* t : towers) delete t;
    }
    void order() {
        for (RTSUnit* a : attackers) {
            RTSMoveUtil::clearUnitAttackPosition(a->getModel()->getId());
            benchmark::DoNotOptimize(RTSMoveUtil::regroup(target, a));
        }
    }
};

// Baseline: one attacker of an open target takes the first spot it tries.
void BM_AttackPositionOneAttackerOpenTarget(benchmark::State& state) {
    Siege siege(false, 1);
    for (auto _ : state) {
        RTSMoveUtil::clear();
        siege.order();
    }
}
BENCHMARK(BM_AttackPositionOneAttackerOpenTarget)->Unit(benchmark::kMicrosecond);

// The spike: all 50 attack positions of one order fall into the same frame.
void BM_AttackPositionFiftyAttackersDefendedTarget(benchmark::State& state) {
    Siege siege(true, kAttackers);
    for (auto _ : state) {
        RTSMoveUtil::clear();
        siege.order();
    }
    state.counters["attackers"] = kAttackers;
}
// Each repetition is one order; the largest of them is the worst frame.
BENCHMARK(BM_AttackPositionFiftyAttackersDefendedTarget)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(30)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

} // namespace

BENCHMARK_MAIN();
