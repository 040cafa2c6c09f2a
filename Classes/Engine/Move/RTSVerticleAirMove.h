#pragma once

#include "Engine/Move/IRTSMove.h"

namespace Quarvel {

// Drops a projectile straight down onto its end point.
class RTSVerticleAirMove : public IRTSMove {
public:
    RTSVerticleAirMove(IRTSUnit* unit, int type) : IRTSMove(unit, type) {}
};

} // namespace Quarvel
