/*
 * Keeps the single standalone world in a function static, so clear() resets its fields rather than
 * destroying it.
 */
#include "Engine/RTSStandaloneWorld.h"

namespace Quarvel {

RTSStandaloneWorld* RTSStandaloneWorld::shared() {
    static RTSStandaloneWorld world;
    return &world;
}

void RTSStandaloneWorld::clear() {
    mode_ = 0;
    powerRatio_ = 0;
}

} // namespace Quarvel
