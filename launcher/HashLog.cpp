#include "HashLog.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "Engine/RTSBattleHash.h"
#include "Engine/State/IRTSState.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Game/QVReplayManager.h"

namespace quarvel_launcher {

namespace {

struct State {
    FILE* file = nullptr;
    std::vector<uint64_t> attack;
    std::vector<uint64_t> replay;
};
State& state() {
    static State s;
    return s;
}

} // namespace

void HashLog::frame(bool recording, int index) {
    State& s = state();
    std::vector<uint64_t>& hashes = recording ? s.attack : s.replay;
    // Frame 0 starts a new battle.
    if (index == 0) hashes.clear();
    if (index != static_cast<int>(hashes.size())) return;
    const uint64_t hash = HashLog::battleHash(recording);
    hashes.push_back(hash);
    if (s.file) {
        std::fprintf(s.file, "%s %d %016" PRIx64 "\n", recording ? "attack" : "replay", index, hash);
        std::fflush(s.file);
    }
}

bool HashLog::open(const std::string& path, std::string& error) {
    close();
    State& s = state();
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
        error = "cannot write the hash log " + path;
        return false;
    }
    Quarvel::QVReplayManager::setFrameObserver(&HashLog::frame);
    return true;
}

void HashLog::close() {
    State& s = state();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    Quarvel::QVReplayManager::setFrameObserver(nullptr);
}

bool HashLog::isOpen() { return state().file != nullptr; }

void HashLog::reset() {
    close();
    state().attack.clear();
    state().replay.clear();
}

const std::vector<uint64_t>& HashLog::lastAttack() { return state().attack; }
const std::vector<uint64_t>& HashLog::lastReplay() { return state().replay; }

std::string HashLog::agreement() {
    const State& s = state();
    if (s.attack.empty()) return "no attack";
    if (s.replay.empty()) return "no replay";
    size_t same = 0;
    while (same < s.attack.size() && same < s.replay.size() && s.attack[same] == s.replay[same]) ++same;
    const size_t frames = std::max(s.attack.size(), s.replay.size());
    return std::to_string(same) + " of " + std::to_string(frames) + " frames agree";
}

uint64_t HashLog::battleHash(bool recording) {
    Quarvel::QVReplayManager* replays = Quarvel::QVReplayManager::shared();
    const int entities = replays->getEntityCount();
    // The recording numbers the base's entities; units made during the battle count as 0,
    // so that the ids a playback gives its units do not matter.
    const auto index = [&](uint32_t id) -> int64_t {
        if (recording) return replays->getEntityIndex(static_cast<int>(id));
        return static_cast<int64_t>(id) <= entities ? static_cast<int64_t>(id) : 0;
    };
    Quarvel::RTSBattleHash hash;
    for (const Quarvel::IRTSUnit* unit : Quarvel::RTSUnitManager::shared()->getUnits()) {
        const Quarvel::IRTSUnitModel* model = unit->getModel();
        if (!model) continue;
        hash.add("id", index(model->getId()));
        hash.add("type", model->getType());
        hash.add("life", model->getLife());
        hash.add("energy", model->getEnergy());
        hash.add("x", model->getPosition().x);
        hash.add("y", model->getPosition().y);
        hash.add("state", unit->getState() ? unit->getState()->getState() : -1);
        const Quarvel::IRTSWeaponModel* weapon = unit->getWeapon() ? unit->getWeapon()->getModel() : nullptr;
        const Quarvel::IRTSUnit* target = weapon ? weapon->getTarget() : nullptr;
        hash.add("target", target && target->getModel() ? index(target->getModel()->getId()) : -1);
    }
    return hash.value();
}

} // namespace quarvel_launcher
