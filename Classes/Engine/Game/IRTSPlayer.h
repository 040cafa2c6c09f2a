#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class IRTSForce;
class RTSUpgradeLevels;

// One side's player in a battle; it belongs to a force and carries the player's upgrade
// levels.
class IRTSPlayer : public platform::Ref {
public:
    ~IRTSPlayer() override;

    virtual IRTSForce* getOwnerForce() const { return ownerForce_; }
    // The force is not retained: the force holds its players.
    virtual void setOwnerForce(IRTSForce* force) { ownerForce_ = force; }
    virtual RTSUpgradeLevels* getUpgradeLevels() const { return upgradeLevels_; }
    // Retains the new levels.
    virtual void setUpgradeLevels(RTSUpgradeLevels* levels);

protected:
    IRTSPlayer() = default;

private:
    IRTSForce* ownerForce_ = nullptr;             // not retained
    RTSUpgradeLevels* upgradeLevels_ = nullptr;   // retained
};

} // namespace Quarvel
