/*
 * Keeps one reference on the upgrade levels, exchanged in setUpgradeLevels and dropped on
 * destruction.
 */
#include "Engine/Game/IRTSPlayer.h"

#include "Engine/Upgrade/RTSUpgradeLevels.h"

namespace Quarvel {

IRTSPlayer::~IRTSPlayer() {
    platform::releaseAndNull(upgradeLevels_);
}

void IRTSPlayer::setUpgradeLevels(RTSUpgradeLevels* levels) {
    platform::assignRetained(upgradeLevels_, levels);
}

} // namespace Quarvel
