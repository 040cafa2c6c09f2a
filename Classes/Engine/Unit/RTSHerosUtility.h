#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Platform/Core/Math.h"

namespace Quarvel {

class RTSBattleHash;

class IRTSUnit;

// The heroes' skills: whether a hero may fire its weapon as a skill now (energy,
// cool-down in battle frames shared by the heroes of one type, aim, target, place), the
// volley itself, and the energy cost that rises with each use from the skill's cost table
// and goes back to its base at the next attack.
class RTSHerosUtility {
public:
    static RTSHerosUtility* shared();   // created on first use
    static void purge();
    // Forgets the battle's frame count, last uses and use counts (base costs stay).
    void clear();
    virtual ~RTSHerosUtility() = default;

    // The current player's hero of the unit type fires a skill that needs no aim.
    virtual bool fireSkill(const std::string& heroType);
    virtual bool fireSkill(const std::string& heroType, const platform::Vec2& point, IRTSUnit* target);
    // Checks and fires; true when fired. The point is a point of the map layer. A replay
    // repeats a recorded use through this too, so that energy and cool-down go alike.
    virtual bool fireSkill(IRTSUnit* hero, const platform::Vec2& point, IRTSUnit* target);
    // Battle frames since the last reset.
    virtual uint64_t getCDTime() const { return frameCounter_; }
    // The hero's skill cool-down in frames: its current weapon's rate when that weapon is
    // a skill, else 0.
    virtual int64_t getSkillCDTotal(IRTSUnit* hero) const;
    // Frames since a hero of the type last used a skill; the total when none has.
    virtual int64_t getSkillCDCurrent(IRTSUnit* hero) const;
    // One battle frame.
    virtual void tick();
    // At the start of an attack: counters and uses forgotten, every skill back at its base
    // cost, every hero's maximum energy at it.
    virtual void reset();

    void saveSkillCD(IRTSUnit* hero);
    // The volley without checks, energy or cool-down.
    void applySkill(IRTSUnit* hero, const platform::Vec2& point, IRTSUnit* target);
    // Counts a use of the skill and sets its cost from its cost table.
    void updateSkillCost(const std::string& skillId, IRTSUnit* hero);

    int getUseCount(const std::string& skillId) const;

    // Feeds the skills' frame count, last uses and use counts into the battle hash.
    void hashState(RTSBattleHash& hash) const;

private:
    RTSHerosUtility() = default;
    RTSHerosUtility(const RTSHerosUtility&) = delete;
    RTSHerosUtility& operator=(const RTSHerosUtility&) = delete;

    uint64_t frameCounter_ = 0;
    std::map<std::string, uint64_t> lastUse_;    // by hero unit type
    std::map<std::string, int32_t> useCount_;    // by skill id
    std::map<std::string, int32_t> baseCost_;    // by skill id, for the process
};

} // namespace Quarvel
