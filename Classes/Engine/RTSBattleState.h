#pragma once

#include <cstdint>

namespace Quarvel {

class RTSBattleHash;

// The whole state that decides a battle, fed into one hash in a fixed order: the battle
// clock and generator, the world's numbers the battle reads and its session's (time left,
// destruction, stars, loot), the attacking army, every unit, building, shot and hero,
// the path requests, the heroes' skills, the timed effects and volleys, the effects in
// flight and the places units have claimed. A recording and its replay hash alike in
// every frame; with tracing, the same walk dumps every piece field by field.
class RTSBattleState {
public:
    static void hash(RTSBattleHash& hash);
    // The hash of the state as it is, ids taken as they are.
    static uint64_t hashNow();
};

} // namespace Quarvel
