#pragma once

#include "Engine/Move/IRTSMove.h"

namespace Quarvel {

// Walks a ground unit along its grid path to the end of its order: a blocked straight
// line asks the path finder for a way and waits for it.
class RTSGroundMove : public IRTSMove {
public:
    RTSGroundMove(IRTSUnit* unit, int type) : IRTSMove(unit, type) {}

    void tick(float dt) override;
    using IRTSMove::tick;
    bool moveTo(const platform::Vec2& point, bool automatic) override;
    using IRTSMove::moveTo;
    void stop() override;

protected:
    // The path request or the straight walk of an accepted order, from a start point.
    void planWay(const platform::Vec2& start, const platform::Vec2& point);
    // Aims at the next waypoint (or the end point) and steps.
    void followWay();
};

} // namespace Quarvel
