#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// A defence tower (and the mines): it fights in a battle and slows down while the base
// lacks power.
class QVBuildingTower : public QVBuilding {
public:
    // The idle turret turns after 10 to 29 seconds.
    explicit QVBuildingTower(QVData* record);

    void resetTick() override;
    // Traps show nothing; a tower shows the low-power icon while the base lacks power.
    BUILDING::STATE_ICON getStateIcon() override;
    virtual unsigned adjustRange(unsigned range) { return range; }

    int getIdleTurnCountdown() const { return idleTurnCountdown_; }
    void setIdleTurnCountdown(int seconds) { idleTurnCountdown_ = seconds; }

protected:
    platform::Node* rangeMarker_ = nullptr;   // on the game layer
    int idleTurnCountdown_ = 0;
};

} // namespace Quarvel
