#pragma once

#include "Engine/Move/IRTSMove.h"

namespace Quarvel {

// Flies an air unit straight to its end point. Without brakes it flies through and, once
// farther from the end point than the map's diagonal, is turned back toward it.
class RTSAirMove : public IRTSMove {
public:
    RTSAirMove(IRTSUnit* unit, int type) : IRTSMove(unit, type) {}

    void tick(float dt) override;
    using IRTSMove::tick;
    bool moveTo(const platform::Vec2& point, bool automatic) override;
    using IRTSMove::moveTo;
    // Brings a unit that flew too far back onto its return circle, heading home.
    virtual void adjustDirection();

    float getReturnRadius() const { return returnRadius; }
    bool isOutsideReturnRadius() const { return outsideReturnRadius; }
    void hashState(RTSBattleHash& hash) const override;

protected:
    float returnRadius = 0;   // 0: not yet measured
    bool outsideReturnRadius = false;
};

} // namespace Quarvel
