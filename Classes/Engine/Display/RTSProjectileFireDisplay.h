#pragma once

#include "Engine/Display/IRTSDisplay.h"

namespace Quarvel {

// The display of fire shots.
class RTSProjectileFireDisplay : public IRTSDisplay {
public:
    explicit RTSProjectileFireDisplay(IRTSUnit* unit) : IRTSDisplay(unit) {}
};

} // namespace Quarvel
