#pragma once

#include "Engine/Weapon/IRTSWeapon.h"

namespace Quarvel {

// The weapon of every unit and building that fights: it aims, reloads and fires its
// bursts at the target it keeps.
class RTSWeapon : public IRTSWeapon {
public:
    explicit RTSWeapon(IRTSUnit* owner) : IRTSWeapon(owner) {}
};

} // namespace Quarvel
