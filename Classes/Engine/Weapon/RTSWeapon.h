#pragma once

#include "Engine/Weapon/IRTSWeapon.h"

namespace Quarvel {

// The weapon of every unit and building that fights: it aims, reloads and fires its
// bursts at the target it keeps, and looks for targets of its own at a fixed interval.
class RTSWeapon : public IRTSWeapon {
public:
    explicit RTSWeapon(IRTSUnit* owner) : IRTSWeapon(owner) {}

    // Counters to the start: ready to fire and to begin a burst.
    void resetTick() override;
    // One frame: reload, follow the target's distance, face it and fire when in range.
    void tick(float dt) override;
    using IRTSWeapon::tick;
    // A new target by the weapon's filters and priorities, every 5 frames for a
    // structure and every 40 for any other unit unless forced; null when none.
    IRTSUnit* findTarget(bool force) override;
    // One firing attempt; true when a shot left.
    bool fire() override;

    // Frames between two searches of a structure, and of any other unit.
    static constexpr int kStructureSearchFrames = 5;
    static constexpr int kUnitSearchFrames = 40;

private:
    void countDownReload();
};

} // namespace Quarvel
