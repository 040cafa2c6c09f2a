#pragma once

#include "Game/QVBuilding.h"

namespace Quarvel {

// A building that runs research: it knows whether a research runs and refuses its own
// upgrade meanwhile.
class QVTrainingCamp : public QVBuilding {
public:
    explicit QVTrainingCamp(QVData* record) : QVBuilding(record) {}

    void tick(float dt) override;
    using QVBuilding::tick;
    using QVBuilding::update;
    // The view refresh.
    void update(unsigned id, void* user) override;
    // While researching the upgrade is refused and nothing more is tested.
    void upgradeCheck(QVData*& result) const override;

    bool isResearching() const { return researching_; }
    void setResearching(bool researching) { researching_ = researching; }
    // The seconds left and the full time of the running research; 0 when none.
    int getTrainingTime() const;
    int getTotalTime() const;

private:
    bool researching_ = false;
};

} // namespace Quarvel
