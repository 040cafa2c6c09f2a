#pragma once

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

private:
    RTSAttack() = default;
    RTSAttack(const RTSAttack&) = delete;
    RTSAttack& operator=(const RTSAttack&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
