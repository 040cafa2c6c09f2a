#pragma once

#include "Engine/Move/IRTSMove.h"

namespace Quarvel {

// Walks a ground unit along its grid path to the end of its order.
class RTSGroundMove : public IRTSMove {
public:
    RTSGroundMove(IRTSUnit* unit, int type) : IRTSMove(unit, type) {}
};

} // namespace Quarvel
