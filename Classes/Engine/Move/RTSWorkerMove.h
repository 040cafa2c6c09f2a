#pragma once

#include "Engine/Move/RTSGroundMove.h"

namespace Quarvel {

// Walks a worker between its mining place and its home building.
class RTSWorkerMove : public RTSGroundMove {
public:
    RTSWorkerMove(IRTSUnit* unit, int type) : RTSGroundMove(unit, type) {}
};

} // namespace Quarvel
