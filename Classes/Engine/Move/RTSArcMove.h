#pragma once

#include "Engine/Move/RTSAirMove.h"

namespace Quarvel {

// Flies a projectile on an arc to its end point: slow at mid-flight, fast at both ends,
// highest half-way. It never stops by itself; the projectile ends the flight.
class RTSArcMove : public RTSAirMove {
public:
    RTSArcMove(IRTSUnit* unit, int type) : RTSAirMove(unit, type) {}

    void tick(float dt) override;
    using IRTSMove::tick;
    unsigned getPassingFrameByDistance(float distance) override;
    // The speed with remaining of total still to fly.
    float getSpeed(float remaining, float total) const;
};

} // namespace Quarvel
