#pragma once

namespace Quarvel {

class IRTSUnit;

// Recomputes the unit values (speed, ranges, fire rates) that skill states change.
class RTSAdditionUtil {
public:
    // States of the type came or went on the unit.
    static void updateUnitModel(IRTSUnit* unit, int type);
};

} // namespace Quarvel
