#pragma once

#include "Game/QVBuilding.h"

namespace Quarvel {

class QVData;

// The hero altar, where heroes are drawn and kept.
class QVHeroAltar : public QVBuilding {
public:
    explicit QVHeroAltar(QVData* record) : QVBuilding(record) { type_ = 44; }

    // An upgrade of the altar brings no hero of its own.
    void onUpgradedAddHero(QVData* record) { (void)record; }
};

} // namespace Quarvel
