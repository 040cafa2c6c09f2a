#include "Engine/Game/RTSGame.h"

#include "Engine/Game/RTSPlayer.h"

namespace Quarvel {

namespace {
RTSGame* instance = nullptr;
}

RTSGame* RTSGame::shared() {
    if (!instance) instance = new RTSGame();
    return instance;
}

RTSGame::RTSGame() {
    defensePlayer_ = new RTSPlayer();
    attackPlayer_ = new RTSPlayer();
    currentPlayer_ = defensePlayer_;
}

RTSGame::~RTSGame() {
    platform::releaseAndNull(defensePlayer_);
    platform::releaseAndNull(attackPlayer_);
}

void RTSGame::clear() {
    currentPlayer_ = defensePlayer_;
}

} // namespace Quarvel
