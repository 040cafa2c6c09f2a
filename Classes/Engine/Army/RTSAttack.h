#pragma once

#include <map>
#include <vector>

#include "Game/ENTITY_DATA.h"

namespace Quarvel {
class IRTSUnit;
}

namespace Quarvel {

// The attacking army of the current battle; its once-a-second tick ends the battle when
// the retreat is over, the attacker has nothing left or the base is destroyed.
class RTSAttack {
public:
    static RTSAttack* shared();   // created on first use
    static void purge();
    void clear();

    void tick();

    // Once-a-second ticks since the last clear.
    unsigned getTickCount() const { return tickCount_; }

    // True once the attacker has called the army back: orders are then ignored.
    bool isRetreating() const { return retreating_; }
    void setRetreating(bool retreating) { retreating_ = retreating; }
    // Whether units of the army are still out to deploy or in the battle.
    bool hasDeployUnit() const { return hasDeployUnit_; }
    void setHasDeployUnit(bool has) { hasDeployUnit_ = has; }
    // Every resource building of the defending base is destroyed (none standing that is
    // damagable, built, of item group 1 and alive).
    bool getIsResAllDie() const;
    // A unit of the battle that is not a structure died.
    void logDeath(IRTSUnit* unit);
    unsigned getDeathCount() const { return deathCount_; }

    // --- the containers of the army, filled before it deploys ---
    // Adds one unit to a container (c >= 1): the entity is marked as the attacker's and
    // of that container, and a copy is queued in the container's list.
    void addAttacker(int container, ENTITY_DATA& entity);
    // Empties the containers and their lists.
    void clearAttacker();
    // Living, undeployed and total counts of a container; 0 for an unknown one.
    int getCount(int container) const;
    int getDeployCount(int container) const;
    int getTotalCount(int container) const;
    // The spawn type (with hero) or the unit type of a container; 0 for an unknown one.
    int getSpawnUnitType(int container, bool withHero) const;
    // The queued units of every container, by container.
    const std::map<int, std::vector<ENTITY_DATA>>& getAttackerEntities() const { return entities_; }

private:
    // The six values kept per container.
    enum { SPAWN_TYPE, UNIT_TYPE, DEPLOY_COUNT, TOTAL_COUNT, LIVING_COUNT, HERO_QUALITY };
    int containerValue(int container, int index) const;

    RTSAttack() = default;
    RTSAttack(const RTSAttack&) = delete;
    RTSAttack& operator=(const RTSAttack&) = delete;

    unsigned tickCount_ = 0;
    bool retreating_ = false;
    bool hasDeployUnit_ = false;
    unsigned deathCount_ = 0;
    std::map<int, std::vector<int>> containers_;
    std::map<int, std::vector<ENTITY_DATA>> entities_;
};

} // namespace Quarvel
