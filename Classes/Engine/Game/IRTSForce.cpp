/*
 * Keeps one reference on the player list, exchanged in setPlayers and dropped on destruction.
 */
#include "Engine/Game/IRTSForce.h"

#include "Platform/Core/Array.h"

namespace Quarvel {

IRTSForce::~IRTSForce() {
    platform::releaseAndNull(players_);
}

void IRTSForce::setPlayers(platform::Array* players) {
    platform::assignRetained(players_, players);
}

} // namespace Quarvel
