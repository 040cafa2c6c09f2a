#pragma once

#include "Engine/Display/IRTSDisplay.h"

namespace Quarvel {

// The display of missile shots.
class RTSProjectileMissileDisplay : public IRTSDisplay {
public:
    explicit RTSProjectileMissileDisplay(IRTSUnit* unit) : IRTSDisplay(unit) {}
};

} // namespace Quarvel
