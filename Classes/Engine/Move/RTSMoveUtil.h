#pragma once

#include <cstdint>

#include "Platform/Core/Math.h"

namespace Quarvel {

class IRTSUnit;

// Formations and attack positions: where each unit of a group goes for a move order,
// and which free place around a target an attacker takes. Until formations are laid out
// every unit goes to the ordered point itself and attacks from where the target stands.
class RTSMoveUtil {
public:
    // The unit's place in the formation around the point.
    static platform::Vec2 regroup(const platform::Vec2& point, IRTSUnit* unit);
    // The unit's attack position around the target.
    static platform::Vec2 regroup(IRTSUnit* target, IRTSUnit* unit);
    // Forgets the attack positions taken around a target (0: around every target).
    static void clearAttackPositionCache(uint32_t targetId);
    // Forgets the attack position that a unit holds.
    static void clearUnitAttackPosition(uint32_t unitId);
};

} // namespace Quarvel
