#pragma once

#include "Engine/Display/IRTSDisplay.h"

namespace Quarvel {

// The display of laser shots: a beam stretched from the muzzle to the end point that
// fades. The shot is free again once the beam's fade time has passed in battle frames,
// not when the fading picture leaves the scene: pictures play on real time, and a replay
// at four times speed would otherwise keep shots longer, add new ones instead of reusing
// them and change the order in which shots hit.
class RTSProjectileLaserDisplay : public IRTSDisplay {
public:
    explicit RTSProjectileLaserDisplay(IRTSUnit* unit) : IRTSDisplay(unit) {}

    void attach() override;
    using IRTSDisplay::tick;
    void tick(float dt) override;

    int getPictureLength() const { return pictureLength; }
    // Battle time since the last launch, in seconds of the frames ticked.
    double getBeamSeconds() const { return beamSeconds; }

private:
    int pictureLength = 0;
    double beamSeconds = 0;
};

} // namespace Quarvel
