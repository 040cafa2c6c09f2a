#pragma once

#include "Engine/Display/RTSUnitDisplay.h"

namespace Quarvel {

// The display of aircraft, drawn at their flight height above the ground.
class RTSAirUnitDisplay : public RTSUnitDisplay {
public:
    explicit RTSAirUnitDisplay(IRTSUnit* unit) : RTSUnitDisplay(unit) {}
};

} // namespace Quarvel
