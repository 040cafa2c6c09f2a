#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class RTSUpgradeLevels;

// One side's player in a battle; it carries the player's upgrade levels.
class IRTSPlayer : public platform::Ref {
public:
    ~IRTSPlayer() override;

    virtual RTSUpgradeLevels* getUpgradeLevels() const { return upgradeLevels_; }
    // Retains the new levels.
    virtual void setUpgradeLevels(RTSUpgradeLevels* levels);

protected:
    IRTSPlayer() = default;

private:
    RTSUpgradeLevels* upgradeLevels_ = nullptr;   // retained
};

} // namespace Quarvel
