/*
 * Creates level records as autoreleased objects, so whoever keeps one must retain it.
 */
#include "Engine/Upgrade/RTSUpgradeLevel.h"

namespace Quarvel {

RTSUpgradeLevel* RTSUpgradeLevel::create() {
    return platform::createAutoreleased<RTSUpgradeLevel>();
}

} // namespace Quarvel
