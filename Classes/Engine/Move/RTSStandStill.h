#pragma once

#include "Engine/Move/IRTSMove.h"

namespace Quarvel {

// The mover of units that do not walk: turrets only turn toward their targets.
class RTSStandStill : public IRTSMove {
public:
    RTSStandStill(IRTSUnit* unit, int type) : IRTSMove(unit, type) {}

    void tick(float /*dt*/) override { turnStep(); }
    using IRTSMove::tick;
};

} // namespace Quarvel
