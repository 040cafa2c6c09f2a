#pragma once

#include "Engine/Display/RTSUnitDisplay.h"

namespace Quarvel {

// The display of aircraft, drawn at their flight height above the ground; slow ones
// hover up and down.
class RTSAirUnitDisplay : public RTSUnitDisplay {
public:
    explicit RTSAirUnitDisplay(IRTSUnit* unit) : RTSUnitDisplay(unit) {}

    void setConfig(const RTSConfig::RTSCfgDisplay* record) override;
    void attach() override;
    using RTSUnitDisplay::tick;
    void tick(float dt) override;

    bool isHover() const { return hover; }

protected:
    bool hover = false;
};

} // namespace Quarvel
