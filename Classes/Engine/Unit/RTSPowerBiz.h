#pragma once

namespace Quarvel {

class IRTSUnit;

// Answers whether a defence building has enough base power to work: a tower whose battle
// record asks for more power than the base's power rate gives stands still.
class RTSPowerBiz {
public:
    static RTSPowerBiz* shared();   // created on first use
    static void purge();

    virtual ~RTSPowerBiz() = default;

    // True when the building, its model and its unit record exist, the record has a
    // power threshold of 0 or more and that threshold is above the power rate.
    virtual bool checkThresholdPower(IRTSUnit* building);
    // The base's power rate as the game world holds it.
    virtual float getPowerRate();

private:
    RTSPowerBiz() = default;
};

} // namespace Quarvel
