#pragma once

#include <vector>

#include "Foundation/IQVGameWorld.h"

namespace Quarvel {

class IRTSBuilding;
class RTSBattleHash;
class IRTSUnit;
class QVBaseObject;
class QVData;
class QVResourceDelta;

// The world a battle is fought in, and its tutorial played in, as the battle engine and
// its triggers see it: the mode the world is shown in (the own base, a visit, an attack,
// a replay), the own base's resources, power and save, the buildings of the base on the
// ground (the battle's own structures), the attack under way, and the two steps of the
// tutorial that reach the game (leaving the placing of a building, telling the server
// the tutorial is complete). The game installs its world at start-up; until then, and in
// the tests of the engine without the game, there is no world: no mode, no buildings, no
// attack, and every request does nothing.
class IRTSBattleWorld : public IQVGameWorld {
public:
    // The installed world (not owned), or the empty one.
    static IRTSBattleWorld* shared();
    // Installs it; null goes back to the empty one.
    static void install(IRTSBattleWorld* world);

    // --- the mode ---
    // GAME_MODE: 0 none, 1 build (the own base), 2 view, 3 attack, 4 replay.
    virtual int getCurrentModeName() const { return 0; }
    // The own base is shown.
    virtual bool isBuildMode() const { return false; }
    // A battle is fought or replayed.
    virtual bool isAttack() const { return false; }
    // Ends the current mode: a battle that is over ends with its result, its last save
    // and the end of its recording.
    virtual void endCurrentMode() {}

    // --- the own base's world ---
    // The share of the power the base needs that its plants produce, 0.01 to 1.
    virtual double getPowerRatio() const { return 0; }
    // Saves the world (now, or with the next save).
    virtual void save(bool /*now*/) {}
    // A stock of resource type 0..4.
    virtual int getResource(int /*type*/) const { return 0; }
    virtual void setResource(int /*type*/, int /*value*/) {}
    // Recomputes the world from its buildings and writes the numbers the HUD shows into
    // the record.
    virtual void update(QVData* /*out*/) {}
    // The resource changes not saved yet; null without a world.
    virtual QVResourceDelta* getResourceDelta() const { return nullptr; }

    // --- the buildings of the base on the ground, in the order of their ids ---
    virtual std::vector<IRTSBuilding*> getBuildings() const { return {}; }
    virtual IRTSBuilding* getBuilding(unsigned /*id*/) const { return nullptr; }
    // How much of the base is destroyed, 0 to 100.
    virtual double getPercentDamaged() const { return 0; }

    // --- the attack ---
    // The base attacked or visited, null for none.
    virtual QVBaseObject* getAttackTarget() const { return nullptr; }
    virtual void setAttackTarget(QVBaseObject* /*target*/) {}
    // What the attack has looted so far.
    virtual QVResourceDelta* getAttackResourceDelta() const { return nullptr; }
    virtual bool isAttackStarted() const { return false; }
    virtual bool isAttackEnded() const { return false; }
    virtual void setAttackEnded(bool /*ended*/) {}
    // One of the attacking army's units has fallen.
    virtual void logUnitDeath(IRTSUnit* /*unit*/) {}
    // Loads the target's base to attack it (isView false) or to look at it.
    virtual void attackViewBase(bool /*isView*/) {}
    // Switches to the attack mode of the kind (3 the tutorial's battle).
    virtual void onAttackPlayer(int /*mode*/) {}

    // --- the tutorial ---
    // Leaves the input mode of placing a building when it is the current one; true when
    // it did.
    virtual bool leavePlacing() { return false; }
    // Tells the server that the player finished the tutorial (the account is created).
    virtual void sendTutorialComplete() {}

    // --- the battle's state hash ---
    // Feeds the world's numbers that decide or end the battle into its hash: the power
    // ratio here; the game adds the attack session's numbers.
    virtual void hashState(RTSBattleHash& hash) const;
};

} // namespace Quarvel
