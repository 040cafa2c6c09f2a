#pragma once

#include "Engine/Display/IRTSDisplay.h"

namespace Quarvel {

// The display of units that are never drawn: it keeps the sizes the battle reads.
class RTSDisplayNone : public IRTSDisplay {
public:
    explicit RTSDisplayNone(IRTSUnit* unit) : IRTSDisplay(unit) {}
};

} // namespace Quarvel
