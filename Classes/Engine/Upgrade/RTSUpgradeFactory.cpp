/*
 * Creates the shared factory on first use; after purge releases it, the next shared() call builds
 * a new one.
 */
#include "Engine/Upgrade/RTSUpgradeFactory.h"

namespace Quarvel {

RTSUpgradeFactory* RTSUpgradeFactory::instance_ = nullptr;

RTSUpgradeFactory* RTSUpgradeFactory::shared() {
    if (!instance_) instance_ = new RTSUpgradeFactory();
    return instance_;
}

void RTSUpgradeFactory::purge() {
    platform::releaseAndNull(instance_);
}

int RTSUpgradeFactory::getCapacity(IRTSUnit* /*unit*/, int /*kind*/) const {
    return 0;
}

} // namespace Quarvel
