#pragma once

#include <chrono>
#include <vector>

#include "support/HeadlessBattle.h"

namespace testsupport {

// A battle of a large army played headless on the fixture data (HeadlessBattle sized by
// soldiers and buildings): the five squads land a second apart, the whole army is ordered
// onto one armed structure at once once every squad stands on the field, then every unit
// turns aggressive and seeks its own targets, later the army is ordered to the base centre
// and the hero fires his skill at the centre. It crowds the attack positions around one
// target and has every unit search targets and positions on its own.
struct CrowdedBattle {
    // The frames of each step, from the start.
    int orderFrame = 400;
    int stanceFrame = 600;
    int centreFrame = 1000;
    int skillFrame = 1200;
    int frames = 1600;

    struct Played {
        std::vector<uint64_t> hashes;   // one a frame, when kept
        std::vector<double> frameTimes;
        double orderSeconds = 0;        // the attack order's wall time
        int frames = 0;
    };

    // The first living armed structure of the list, else the first living structure.
    static Quarvel::IRTSUnit* orderTarget() {
        using namespace Quarvel;
        IRTSUnit* structure = nullptr;
        for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
            if (!unit->isStructure() || !unit->getModel() || !unit->getModel()->isAlive()) continue;
            if (unit->getWeapon() && unit->getWeapon()->getModel()) return unit;
            if (!structure) structure = unit;
        }
        return structure;
    }

    // Plays the set-up battle; with army false, the same frames with no army on the field.
    Played play(HeadlessBattle& battle, bool army, bool keepHashes, bool timeFrames) const {
        using namespace Quarvel;
        using Input = HeadlessBattle::Input;
        Played played;
        std::vector<double>* times = timeFrames ? &played.frameTimes : nullptr;
        auto step = [&](const std::vector<Input>& script, int until) {
            if (QVAttack::shared()->isEnded() || played.frames >= until) return;
            const HeadlessBattle::Result result = battle.run(script, until - played.frames, keepHashes, times);
            played.hashes.insert(played.hashes.end(), result.hashes.begin(), result.hashes.end());
            played.frames += result.frames;
        };
        std::vector<Input> landing;
        if (army) {
            for (int g = 1; g <= HeadlessBattle::kGroups; ++g) {
                landing.push_back({Input::Deploy, 1 + (g - 1) * 40, g, RTSAttack::getDeployPoint(g - 1)});
            }
        }
        step(landing, orderFrame);
        RTSUnitManager* units = RTSUnitManager::shared();
        if (army && !QVAttack::shared()->isEnded()) {
            IRTSUnit* target = orderTarget();
            units->setSelect(true, 0);
            const auto start = std::chrono::steady_clock::now();
            if (target) units->order(target);
            played.orderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        step({}, stanceFrame);
        // Every unit seeks its own targets (the battle's aggressive stance).
        if (army && !QVAttack::shared()->isEnded()) units->changeStance(1, true);
        std::vector<Input> rest;
        if (army) {
            rest.push_back({Input::Order, centreFrame - stanceFrame, 0, HeadlessBattle::cellPoint(22, 22)});
            rest.push_back({Input::Skill, skillFrame - stanceFrame, 0, HeadlessBattle::cellPoint(22, 22)});
        }
        step(rest, frames);
        return played;
    }
};

} // namespace testsupport
