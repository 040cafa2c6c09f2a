#pragma once

#include "Engine/Game/IRTSForce.h"

namespace Quarvel {

// A battle force, made with an empty list of players.
class RTSForce : public IRTSForce {
public:
    static RTSForce* create();
    RTSForce();
    virtual bool init() { return true; }
};

} // namespace Quarvel
