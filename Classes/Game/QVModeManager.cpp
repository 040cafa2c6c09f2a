#include "Game/QVModeManager.h"

#include "Foundation/QVCallLog.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {
QVModeManager* s_modes = nullptr;
}

QVModeManager* QVModeManager::shared() {
    if (!s_modes) s_modes = new QVModeManager();
    return s_modes;
}

void QVModeManager::purge() {
    platform::releaseAndNull(s_modes);
}

void QVModeManager::tick() {
    QVCallLog::note("QVModeManager::tick");
    ++secondsCounter_;
}

void QVModeManager::onAttackPlayer(int mode) {
    ++attackPlayerCount_;
    QVUIFacade::closeAllDialogs(false);
    currentMode_ = mode;
}

} // namespace Quarvel
