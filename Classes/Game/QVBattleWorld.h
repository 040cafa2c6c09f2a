#pragma once

#include <cstdint>

#include "Engine/Game/IRTSBattleWorld.h"
#include "Foundation/RESOURCE_DATA_2.h"

namespace Quarvel {

// The world as a battle reads it: the power ratio of the base on screen, which the base's
// load sets from that base's buildings, and the session's numbers (time left,
// destruction, stars, loot) for the battle's state hash. Installed at start-up.
class QVBattleWorld : public IRTSBattleWorld {
public:
    static QVBattleWorld* shared();

    double getPowerRatio() const override;
    void hashState(RTSBattleHash& hash) const override;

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
