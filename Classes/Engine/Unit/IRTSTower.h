#pragma once

namespace Quarvel {

// A defence tower as the battle's wander state turns it: while idle its turret looks
// around now and then, when its countdown has run out. The towers of the base implement
// it; a unit that is no tower never wanders.
class IRTSTower {
public:
    virtual ~IRTSTower() = default;

    // Seconds until the idle turret turns next; the tower counts them down itself.
    virtual int getIdleTurnCountdown() const = 0;
    virtual void setIdleTurnCountdown(int seconds) = 0;
};

} // namespace Quarvel
