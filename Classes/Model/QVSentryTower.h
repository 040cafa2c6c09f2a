#pragma once

#include "Game/QVBuildingTower.h"

namespace Quarvel {

// The sentry tower: a quick turret that turns and aims twice a frame.
class QVSentryTower : public QVBuildingTower {
public:
    explicit QVSentryTower(QVData* record) : QVBuildingTower(record) { type_ = 52; }

    // While neither built nor upgraded: the tower frame, then its mover once more and,
    // with a target, its display once more.
    void tickFast() override;
};

} // namespace Quarvel
