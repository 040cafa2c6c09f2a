#pragma once

#include "Engine/Display/IRTSDisplay.h"

namespace Quarvel {

// The display of laser shots.
class RTSProjectileLaserDisplay : public IRTSDisplay {
public:
    explicit RTSProjectileLaserDisplay(IRTSUnit* unit) : IRTSDisplay(unit) {}
};

} // namespace Quarvel
