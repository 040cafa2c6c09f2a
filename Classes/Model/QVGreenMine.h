#pragma once

#include "Game/QVBuilding.h"
#include "Model/QVBaseCenter.h"

namespace Quarvel {

// The green mine of the social-network build, filled by friends' gifts.
class QVGreenMine : public QVBuilding {
public:
    explicit QVGreenMine(QVData* record) : QVBuilding(record) { type_ = 48; }

    // From level 1 "receiveLimit": how much it takes at this, the next and the last level.
    void getDescription(std::map<std::string, std::vector<int>>& out) override {
        const int level = static_cast<int>(getLevel());
        if (level >= 1) out["receiveLimit"] = QVBaseCenter::byLevel(item_, "capacity", level, getMaxLevel());
    }
};

} // namespace Quarvel
