#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// Switches between the game modes (1 build, 2 view, 3 attack, 4 replay) and knows the
// current one.
class QVModeManager : public platform::Ref {
public:
    static QVModeManager* shared();
    static void purge();

    // The current mode's GAME_MODE, as its name() answers it.
    int getCurrentModeName() const { return currentMode_; }
    void setCurrentModeName(int mode) { currentMode_ = mode; }
    bool isAttack() const { return currentMode_ == 3 || currentMode_ == 4; }
    bool isBuildMode() const { return currentMode_ == 1; }   // the own base

    // Once a second from the frame loop: the deferred mode switch and the autosave.
    void tick();
    int getSecondsCounter() const { return secondsCounter_; }
    // A base save has been sent and not yet answered.
    bool isSaveInFlight() const { return saveInFlight_; }
    void setSaveInFlight(bool inFlight) { saveInFlight_ = inFlight; }

    // Straight into a mode (GAME_MODE) against the attack's target: every dialog closes
    // first. The tutorial's scripted attack comes this way, without the attack's cost.
    void onAttackPlayer(int mode);
    unsigned getAttackPlayerCount() const { return attackPlayerCount_; }

private:
    QVModeManager() = default;

    int currentMode_ = 1;
    int secondsCounter_ = 0;
    bool saveInFlight_ = false;
    unsigned attackPlayerCount_ = 0;
};

} // namespace Quarvel
