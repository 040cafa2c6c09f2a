#pragma once

#include "Engine/IRTSBattleWorld.h"

namespace Quarvel {

// The world of a battle fought with no game around it, as in the battle engine's own
// tests: it answers the mode and the power ratio it is given and has no base, no attack
// and no save. The battle sees it while the game has installed no world of its own.
class RTSStandaloneWorld : public IRTSBattleWorld {
public:
    static RTSStandaloneWorld* shared();
    // Back to no mode and no power.
    void clear();

    // GAME_MODE, as IRTSBattleWorld answers it.
    void setCurrentModeName(int mode) override { mode_ = mode; }
    int getCurrentModeName() const override { return mode_; }
    bool isBuildMode() const override { return mode_ == kBuild; }
    // An attack is fought or a replay plays.
    bool isAttack() const override { return mode_ == kAttack || mode_ == kReplay; }

    void setPowerRatio(double ratio) { powerRatio_ = ratio; }
    double getPowerRatio() const override { return powerRatio_; }

private:
    static constexpr int kBuild = 1;
    static constexpr int kAttack = 3;
    static constexpr int kReplay = 4;

    RTSStandaloneWorld() = default;

    int mode_ = 0;
    double powerRatio_ = 0;
};

} // namespace Quarvel
