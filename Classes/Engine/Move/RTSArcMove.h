#pragma once

#include "Engine/Move/RTSAirMove.h"

namespace Quarvel {

// Flies a projectile on an arc to its end point.
class RTSArcMove : public RTSAirMove {
public:
    RTSArcMove(IRTSUnit* unit, int type) : RTSAirMove(unit, type) {}
};

} // namespace Quarvel
