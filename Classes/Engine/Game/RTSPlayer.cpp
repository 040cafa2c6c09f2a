/*
 * Creates the upgrade levels in the constructor, so a new player already has a set.
 */
#include "Engine/Game/RTSPlayer.h"

#include "Engine/Upgrade/RTSUpgradeLevels.h"

namespace Quarvel {

RTSPlayer* RTSPlayer::create() {
    return platform::createAutoreleased<RTSPlayer>();
}

RTSPlayer::RTSPlayer() {
    setUpgradeLevels(RTSUpgradeLevels::create());
}

} // namespace Quarvel
