#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Platform/Core/Math.h"

namespace Quarvel {

class RTSBattleHash;

class IRTSUnit;

// Where units stand: the formation of a new group, distinct spots for units ordered to
// the same point, and an attack position for each attacker on a ring inside its weapon
// range, away from the other attackers and, when it can be, out of reach of the other
// defending structures.
class RTSMoveUtil {
public:
    // The spot grid a unit's kind keeps free around it: 50 for machines, 20 otherwise.
    static int getRegroupRadius(IRTSUnit* unit);
    // Appends the formation of count units of a unit type (rows across, slots along the
    // second axis, or swapped) and answers its depth.
    static float regroup(std::vector<platform::Vec2>& out, int count, int type, bool swap);
    // A free spot for the unit at or near the point.
    static platform::Vec2 regroup(const platform::Vec2& point, IRTSUnit* unit);
    // The unit's attack position against the target.
    static platform::Vec2 regroup(IRTSUnit* target, IRTSUnit* unit);
    // True when p must not be the unit's attack position: off the ground it can walk, too
    // near another attacker of its kind, or within reach of another armed structure.
    static bool isAttackPositionValid(IRTSUnit* unit, IRTSUnit* target, const platform::Vec2& p);
    // The same without the structures' reach.
    static bool isAttackPositionCollide(IRTSUnit* unit, const platform::Vec2& p);
    // Lists an attacker of a target once; answers the number of its attackers.
    static int addAttacker(uint32_t targetId, uint32_t attackerId);
    // Forgets the positions of a target's attackers (id > 0), or of the current player's
    // selected units (0: also out of every attacker list; below 0: positions only).
    static void clearAttackPositionCache(int64_t id);
    // Takes a unit out of every attacker list and forgets its attack position.
    static void clearUnitAttackPosition(uint32_t unitId);
    static void clear();
    // Feeds the spots, attack positions and attacker lists into the battle hash, each
    // by the number the hash knows its units by.
    static void hashState(RTSBattleHash& hash);

    // Ordered by key: nothing decided depends on addresses or hashing.
    static std::map<int, uint32_t> m_dictSpace;
    static std::map<uint32_t, platform::Vec2> m_dictAttackPositions;
    static std::map<uint32_t, std::vector<uint32_t>> m_dictAttackers;
    static const int SEARCH_PATTERN[28][2];
};

} // namespace Quarvel
