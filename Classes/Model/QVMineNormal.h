#pragma once

#include "Model/QVBuildingTower.h"

namespace Quarvel {

// The trap mine: hidden from the attacker, it explodes under the first unit that comes
// into range.
class QVMineNormal : public QVBuildingTower {
public:
    explicit QVMineNormal(QVData* record) : QVBuildingTower(record) { type_ = 50; }

    bool isExploded() const { return exploded_; }

protected:
    bool exploded_ = false;
    int blastCountdown_ = 0;
};

} // namespace Quarvel
