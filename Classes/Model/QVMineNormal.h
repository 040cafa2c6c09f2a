#pragma once

#include "Game/QVBuildingTower.h"

namespace Quarvel {

// The trap mine: hidden from the attacker, it glows under the first unit that comes into
// range and blows up two ticks later.
class QVMineNormal : public QVBuildingTower {
public:
    explicit QVMineNormal(QVData* record) : QVBuildingTower(record) { type_ = 50; }

    std::string getState() override { return "static"; }
    using QVBuildingTower::getState;
    void tickFast() override {}
    // Hidden in view, attack and replay: the attacker does not see it.
    void attach() override;
    using QVBuildingTower::update;
    // The view refresh, then the picture of an intact (frame 1) or exploded (frame 0) mine.
    void update() override;
    // In a battle: looks for a target, glows and explodes two ticks later.
    void tick(float dt) override;
    using QVBuildingTower::tick;

    bool isExploded() const { return exploded_; }
    int getBlastCountdown() const { return blastCountdown_; }

protected:
    // The glow before the blast.
    virtual int glowEffect() const { return 10001; }

    bool exploded_ = false;
    int blastCountdown_ = 0;
};

} // namespace Quarvel
