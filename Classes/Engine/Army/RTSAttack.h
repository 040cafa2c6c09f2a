#pragma once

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

private:
    RTSAttack() = default;
    RTSAttack(const RTSAttack&) = delete;
    RTSAttack& operator=(const RTSAttack&) = delete;

    unsigned tickCount_ = 0;
    bool retreating_ = false;
    bool hasDeployUnit_ = false;
    unsigned deathCount_ = 0;
};

} // namespace Quarvel
