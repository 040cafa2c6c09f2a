#pragma once

#include "Engine/Game/IRTSBattleWorld.h"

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
};

} // namespace Quarvel
