#pragma once

#include "Engine/Move/IRTSMove.h"

namespace Quarvel {

// Flies an air unit straight to its end point, circling back when it overshoots.
class RTSAirMove : public IRTSMove {
public:
    RTSAirMove(IRTSUnit* unit, int type) : IRTSMove(unit, type) {}
};

} // namespace Quarvel
