#pragma once

namespace Quarvel {

class IRTSUnit;

// The limits of summoned units: by shots or by time.
class RTSCallUnitBiz {
public:
    // The counter a called unit stores for its limit: a time limit (type 2) in frames at
    // 40 frames a second, any other amount unchanged.
    static float convertAmount(int limitType, float amount);
    // Just before a unit fires: true when it must not (a called unit leaving, or one
    // limited by shots with none left); a unit limited by shots spends one here.
    static bool onFire(IRTSUnit* unit);
    // Once a frame for each unit: a called unit leaves when its limit runs out.
    static void onTick(IRTSUnit* unit);
};

} // namespace Quarvel
