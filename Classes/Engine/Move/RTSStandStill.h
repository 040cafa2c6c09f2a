#pragma once

#include "Engine/Move/IRTSMove.h"

namespace Quarvel {

// The mover of units that do not walk: they only turn toward their targets.
class RTSStandStill : public IRTSMove {
public:
    RTSStandStill(IRTSUnit* unit, int type) : IRTSMove(unit, type) {}
};

} // namespace Quarvel
