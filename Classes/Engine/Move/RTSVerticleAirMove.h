#pragma once

#include "Engine/Move/IRTSMove.h"

namespace Quarvel {

// Drops a projectile straight down onto its end point.
class RTSVerticleAirMove : public IRTSMove {
public:
    RTSVerticleAirMove(IRTSUnit* unit, int type) : IRTSMove(unit, type) {}

    // Falls by the configured speed; the height still to fall is the target distance.
    void tick(float dt) override;
    using IRTSMove::tick;
};

} // namespace Quarvel
