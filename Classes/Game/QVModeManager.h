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

    // Goes to another player's base in the mode (2 view, 3 attack), the attack session's
    // target; the mode asked for is kept until the switch is made.
    void onAttackPlayer(int mode) { attackPlayerMode_ = mode; }
    int getAttackPlayerMode() const { return attackPlayerMode_; }   // 0: none asked

    // Once a second from the frame loop: the deferred mode switch and the autosave.
    void tick();
    int getSecondsCounter() const { return secondsCounter_; }
    // A base save has been sent and not yet answered.
    bool isSaveInFlight() const { return saveInFlight_; }
    void setSaveInFlight(bool inFlight) { saveInFlight_ = inFlight; }

private:
    QVModeManager() = default;

    int currentMode_ = 1;
    int attackPlayerMode_ = 0;
    int secondsCounter_ = 0;
    bool saveInFlight_ = false;
};

} // namespace Quarvel
