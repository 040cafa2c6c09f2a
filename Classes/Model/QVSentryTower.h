#pragma once

#include "Model/QVBuildingTower.h"

namespace Quarvel {

// The sentry tower.
class QVSentryTower : public QVBuildingTower {
public:
    explicit QVSentryTower(QVData* record) : QVBuildingTower(record) { type_ = 52; }
};

} // namespace Quarvel
