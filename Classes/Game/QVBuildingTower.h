#pragma once

#include "Engine/Unit/IRTSTower.h"
#include "Game/QVBuilding.h"

namespace Quarvel {

// A defence tower (and the mines): it fights in a battle frame by frame, turns its idle
// turret now and then, and stands still while the base lacks the power it needs.
class QVBuildingTower : public QVBuilding, public IRTSTower {
public:
    // The idle turret turns after 10 to 29 seconds.
    explicit QVBuildingTower(QVData* record);
    ~QVBuildingTower() override;

    // Nothing without power; else the building's tick and one second off the idle turn.
    void tick(float dt) override;
    using QVBuilding::tick;
    // The battle frame: the aggressive idle state in attack and replay, the wander state
    // otherwise; nothing without power.
    void tickFast() override;
    void resetTick() override;
    // Traps show nothing; a tower shows the low-power icon while the base lacks power.
    BUILDING::STATE_ICON getStateIcon() override;
    // "damage" by level and, unless a trap, "power_label" (the power it draws).
    void getDescription(std::map<std::string, std::vector<int>>& out) override;
    void hideDirectionArrows() override;
    // The range marker, in build and view mode only, for a shown tower whose weapon
    // reaches anywhere; made once on the layer above the buildings.
    void showRange(bool show) override;
    void dettach() override;
    // The battle display's picture of the current state, so the turret turns on screen.
    platform::Node* getDisplay() override;
    using QVBuilding::getDisplay;
    void moveDisplay(const platform::Vec2& point) override;
    platform::Node* getRangeMarker() const { return rangeMarker_; }
    virtual unsigned adjustRange(unsigned range) { return range; }

    int getIdleTurnCountdown() const override { return idleTurnCountdown_; }
    void setIdleTurnCountdown(int seconds) override { idleTurnCountdown_ = seconds; }

protected:
    // Whether the base's power rate is below what the tower needs.
    bool lacksPower();

    platform::Node* rangeMarker_ = nullptr;   // retained, on the game layer
    int idleTurnCountdown_ = 0;
};

} // namespace Quarvel
