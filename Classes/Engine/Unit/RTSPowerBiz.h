#pragma once

namespace Quarvel {

class IRTSUnit;

// Whether the base has power enough for a defence building to work.
class RTSPowerBiz {
public:
    static RTSPowerBiz* shared();   // created on first use
    static void purge();
    virtual ~RTSPowerBiz() = default;

    // True when the building's record asks for a power rate (0 or more) above the base's.
    virtual bool checkThresholdPower(IRTSUnit* building) const;
    // The base's power rate, from the game world.
    virtual float getPowerRate() const;

private:
    RTSPowerBiz() = default;
};

} // namespace Quarvel
