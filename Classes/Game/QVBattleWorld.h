#pragma once

#include <cstdint>

#include "Foundation/RESOURCE_DATA_2.h"

namespace Quarvel {

class RTSBattleHash;

// The world's part of the battle's state hash: the base's power and the session's numbers
// (time left, destruction, stars, loot). The game's battle world (see QVGameSeams) adds it
// after the power ratio.
class QVBattleWorld {
public:
    static QVBattleWorld* shared();

    void hashState(RTSBattleHash& hash) const;
    // Forgets the session's numbers worked out last (a restart).
    void clear() { session_ = Session(); }

private:
    QVBattleWorld() = default;
    // A digest of what the session's numbers follow from: the target's loot and the
    // life of every building on the field.
    uint64_t buildingsDigest() const;

    struct Session {
        bool known = false;
        uint64_t digest = 0;
        double damaged = 0;
        int destruction = 0;
        int stars = 0;
        RESOURCE_DATA_2 loot;
    };
    mutable Session session_;
};

} // namespace Quarvel
