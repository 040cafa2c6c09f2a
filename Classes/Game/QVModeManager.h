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

private:
    QVModeManager() = default;

    int currentMode_ = 1;
};

} // namespace Quarvel
