#pragma once

#include "Engine/Display/IRTSDisplay.h"

namespace Quarvel {

// The display of laser shots: a beam stretched from the muzzle to the end point that
// fades; the shot is free again once the beam is gone.
class RTSProjectileLaserDisplay : public IRTSDisplay {
public:
    explicit RTSProjectileLaserDisplay(IRTSUnit* unit) : IRTSDisplay(unit) {}

    void attach() override;
    using IRTSDisplay::tick;
    void tick(float dt) override;

    int getPictureLength() const { return pictureLength; }

private:
    int pictureLength = 0;
};

} // namespace Quarvel
