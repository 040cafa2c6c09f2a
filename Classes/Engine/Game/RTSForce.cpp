/*
 * Gives each force its player array in the constructor, ready for players to be added.
 */
#include "Engine/Game/RTSForce.h"

#include "Platform/Core/Array.h"

namespace Quarvel {

RTSForce* RTSForce::create() {
    return platform::createAutoreleased<RTSForce>();
}

RTSForce::RTSForce() {
    setPlayers(platform::Array::create());
}

} // namespace Quarvel
