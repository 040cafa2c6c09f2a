#pragma once

#include "Foundation/IQVBattleClock.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

class IRTSUnit;

// The battle recorder as the battle engine tells it what the player does: the commands
// of a recorded battle go into its frames (a deploy, a selection, an order to a point or
// a target, the retreat, a hero's skill), so that the replay repeats them; and its clock,
// which says whether a recording is played back. The game installs its recorder at
// start-up; until then, and in the tests of the engine without the game, nothing is
// recorded.
class IRTSBattleRecorder : public IQVBattleClock {
public:
    // The installed recorder (not owned), or the one that records nothing.
    static IRTSBattleRecorder* shared();
    // Installs it; null goes back to the one that records nothing.
    static void install(IRTSBattleRecorder* recorder);

    // A squad deployed at the layer point.
    virtual void recordUnitDeployment(int /*x*/, int /*y*/, int /*container*/) {}
    virtual void recordUnitSelection() {}
    virtual void recordOrderPoint(int /*x*/, int /*y*/) {}
    virtual void recordOrderEntity(IRTSUnit* /*target*/) {}
    virtual void recordRetreat() {}
    // A hero skill fired: the hero's unit type as a number, the aimed point and the
    // target, or null.
    virtual void recordFireSkill(int /*skillType*/, const platform::Vec2& /*point*/, IRTSUnit* /*target*/) {}
};

} // namespace Quarvel
