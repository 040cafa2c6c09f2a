#pragma once

#include "Engine/Display/IRTSDisplay.h"

namespace Quarvel {

// The display of soldiers, vehicles, heroes and buildings: where hits on the unit land.
class RTSUnitDisplay : public IRTSDisplay {
public:
    explicit RTSUnitDisplay(IRTSUnit* unit) : IRTSDisplay(unit) {}

    // Puts the unit into the battle view.
    void attach() override;
    // The unit's position, raised by its flight height.
    platform::Vec2 getHitPosition() const override;
    // A structure is hit at a random depth on its side that faces the shooter's +z half;
    // any other unit at its hit position on the ground.
    platform::Vec3 getHitPosition3D(const platform::Vec2& from) override;
};

} // namespace Quarvel
