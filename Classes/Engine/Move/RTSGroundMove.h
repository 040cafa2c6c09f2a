#pragma once

#include "Engine/Move/IRTSMove.h"

namespace Quarvel {

// Walks a ground unit along its grid path to the end of its order.
class RTSGroundMove : public IRTSMove {
public:
    RTSGroundMove(IRTSUnit* unit, int type) : IRTSMove(unit, type) {}

    // The base order, with the way ahead cleared and the unit under way.
    bool moveTo(const platform::Vec2& point, bool automatic) override;
    using IRTSMove::moveTo;
    void stop() override;
};

} // namespace Quarvel
