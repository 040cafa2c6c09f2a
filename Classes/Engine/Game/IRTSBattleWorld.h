#pragma once

namespace Quarvel {

class RTSBattleHash;

// What a battle reads of the world around it that lives above the battle engine: the
// power ratio of the base it is fought on, and the battle session's numbers (time left,
// destruction, stars, loot) that its state hash covers. The game installs its world at
// start-up; until then, and in the engine's own tests, the base is at full power and
// there is no session.
class IRTSBattleWorld {
public:
    // The installed world, or the one at full power.
    static IRTSBattleWorld* shared();
    // Installs the game's world (not owned); null goes back to the one at full power.
    static void install(IRTSBattleWorld* world);

    virtual ~IRTSBattleWorld() = default;

    // Production over usage of the base's power, 0.01 to 1.
    virtual double getPowerRatio() const { return 1.0; }
    // Feeds the world's numbers that decide or end the battle into its hash.
    virtual void hashState(RTSBattleHash& hash) const;
};

} // namespace Quarvel
