/*
 * Keeps one hash for each battle frame of a recording and of a playback, and finds the first frame
 * where the two part. The replay manager calls frame through the observer that open or watch
 * installs, frame fills the one shared State, and the query methods read it. A recording has to
 * run before its playback, because each replayed hash is compared with the recorded one at the
 * same index. Closing stops the observing but leaves the hashes to be asked about; reset drops
 * them as well.
 */
#include "HashLog.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "Engine/RTSBattleHash.h"
#include "Engine/RTSBattleHashLog.h"
#include "Game/QVReplayManager.h"
#include "Platform/Core/Log.h"

namespace quarvel_launcher {

namespace {

// Everything the static methods share. keys is declared before attack and traced because both are
// handed its address, and members are built in the order of declaration.
struct State {
    FILE* file = nullptr;
    // The recording's every frame is kept field by field (its pieces that did not change
    // are kept once), so that a replay that parts from it can be told where and how.
    Quarvel::RTSBattleHash::Keys keys;
    Quarvel::RTSBattleHashLog attack{&keys, true};
    std::vector<uint64_t> replay;
    std::vector<std::string> difference;   // never empty once a frame parted
    // The traced hash of a frame, kept from frame to frame for its room.
    Quarvel::RTSBattleHash traced{true};
    bool keepFields = true;
    State() { traced.shareKeys(&keys); }
};
// Built at the first call and kept until exit, so every static method works on the same State.
State& state() {
    static State s;
    return s;
}

// The replayed frame parts from the recorded one: the fields that differ, logged once.
void describe(State& s, int index) {
    s.difference.clear();
    const size_t frame = static_cast<size_t>(index);
    std::string head = "frame " + std::to_string(index);
    // Frames recorded while keepFields was off have a hash alone. A line is still added, since
    // frame takes an empty difference to mean that nothing has parted yet.
    if (!s.attack.hasFields(frame)) {
        s.difference.push_back(head + ": the recording's fields of that frame were not kept");
    } else {
        // The replay's fields are traced now, while the battle still stands at this frame. Sharing
        // the keys names both sides' fields from the same table.
        Quarvel::RTSBattleHash traced(true);
        traced.shareKeys(&s.keys);
        Quarvel::QVReplayManager::shared()->battleHash(false, traced);
        const std::vector<std::string> lines = Quarvel::RTSBattleHashLog::differences(
            s.keys, s.attack.getFields(frame), traced.fields(), "attack", "replay");
        for (const std::string& line : lines) s.difference.push_back(head + ": " + line);
        if (lines.empty()) s.difference.push_back(head + ": the hashes differ, no field does");
    }
    for (const std::string& line : s.difference) platform::log("quarvel: replay parts: %s", line.c_str());
}

} // namespace

void HashLog::frame(bool recording, int index) {
    State& s = state();
    // The number of frames kept so far is also the next index expected.
    const size_t size = recording ? s.attack.size() : s.replay.size();
    // Frame 0 starts a new battle.
    if (index == 0) {
        if (recording) {
            s.attack.clear();
        } else {
            s.replay.clear();
            s.difference.clear();
        }
    }
    // With 3 frames kept only index 3 goes on; a repeated 2 or a jump to 5 returns before anything
    // is hashed, kept or written. Frame 0 passes because its list was just cleared.
    if (index != 0 && static_cast<size_t>(index) != size) return;
    uint64_t hash = 0;
    if (recording && s.keepFields) {
        s.traced.restart();
        Quarvel::QVReplayManager::shared()->battleHash(true, s.traced);
        s.attack.add(s.traced);
        hash = s.traced.value();
    } else if (recording) {
        Quarvel::RTSBattleHash plain;
        Quarvel::QVReplayManager::shared()->battleHash(true, plain);
        s.attack.add(plain);
        hash = plain.value();
    } else {
        hash = battleHash(false);
        s.replay.push_back(hash);
        const size_t frame = static_cast<size_t>(index);
        // Only the first parting frame is described. Frames past the recording's end have nothing
        // to be compared with here; agreement counts them.
        if (s.difference.empty() && frame < s.attack.size() && s.attack.getHashes()[frame] != hash) describe(s, index);
    }
    if (s.file) {
        std::fprintf(s.file, "%s %d %016" PRIx64 "\n", recording ? "attack" : "replay", index, hash);
        std::fflush(s.file);
    }
}

bool HashLog::open(const std::string& path, std::string& error) {
    // Ends an earlier log first, so its file is not leaked. This removes the observer too, so
    // after a failed open nothing is observed, not even what watch had asked for.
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

void HashLog::watch(bool keepFields) {
    state().keepFields = keepFields;
    Quarvel::QVReplayManager::setFrameObserver(&HashLog::frame);
}

void HashLog::reset() {
    close();
    State& s = state();
    s.keepFields = true;
    s.attack.clear();
    s.replay.clear();
    s.difference.clear();
}

const std::vector<uint64_t>& HashLog::lastAttack() { return state().attack.getHashes(); }
Quarvel::RTSBattleHashLog HashLog::attackLog() { return state().attack; }
const Quarvel::RTSBattleHash::Keys& HashLog::keys() { return state().keys; }
const std::vector<uint64_t>& HashLog::lastReplay() { return state().replay; }
const std::vector<std::string>& HashLog::lastDifference() { return state().difference; }

std::string HashLog::agreement() {
    const State& s = state();
    const std::vector<uint64_t>& attack = s.attack.getHashes();
    // Only the matching frames from the start count: with 100 recorded, 98 replayed and the first
    // difference at frame 40, the answer is "40 of 100 frames agree".
    if (attack.empty()) return "no attack";
    if (s.replay.empty()) return "no replay";
    size_t same = 0;
    while (same < attack.size() && same < s.replay.size() && attack[same] == s.replay[same]) ++same;
    const size_t frames = std::max(attack.size(), s.replay.size());
    return std::to_string(same) + " of " + std::to_string(frames) + " frames agree";
}

bool HashLog::agreedOnEveryFrame() {
    const State& s = state();
    // Two empty lists would be equal, so a run without a recording is ruled out first.
    return !s.attack.getHashes().empty() && s.attack.getHashes() == s.replay;
}

uint64_t HashLog::battleHash(bool recording) { return Quarvel::QVReplayManager::shared()->battleHash(recording); }

} // namespace quarvel_launcher
