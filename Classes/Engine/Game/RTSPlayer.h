#pragma once

#include "Engine/Game/IRTSPlayer.h"

namespace Quarvel {

// The battle player of one force; made with its own empty upgrade levels.
class RTSPlayer : public IRTSPlayer {
public:
    static RTSPlayer* create();
    RTSPlayer();
    virtual bool init() { return true; }
};

} // namespace Quarvel
