#pragma once

#include "Game/QVBuilding.h"

namespace Quarvel {

// The power plant: its output feeds the base's power balance; it smokes while it stands
// in the own base.
class QVPowerPlant : public QVBuilding {
public:
    explicit QVPowerPlant(QVData* record) : QVBuilding(record) { type_ = 6; }

    // From level 1 "power_produce" as the base centre gives it.
    void getDescription(std::map<std::string, std::vector<int>>& out) override;
    // The plain unit rule; a plant that goes down changes the base's power at once.
    void adjustHealth(float delta, bool showDebris) override;
    // Adds the chimney smoke in the own base unless the plant lies destroyed.
    void attach() override;
};

} // namespace Quarvel
