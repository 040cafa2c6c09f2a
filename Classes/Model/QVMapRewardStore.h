#pragma once

#include "Game/QVBuilding.h"

namespace Quarvel {

// The store of the world map's rewards, opened from the base.
class QVMapRewardStore : public QVBuilding {
public:
    explicit QVMapRewardStore(QVData* record) : QVBuilding(record) { type_ = 60; }

    // Opens the award dialog.
    void onClick() override;
    // The award icon (17) in the own base while a reward waits, never in the tutorial.
    BUILDING::STATE_ICON getStateIcon() override;
};

} // namespace Quarvel
