#include "Engine/UI/RTSCurtain.h"

namespace Quarvel {

namespace {
RTSCurtain* instance = nullptr;
}

RTSCurtain* RTSCurtain::shared() {
    if (!instance) instance = new RTSCurtain();
    return instance;
}

void RTSCurtain::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

} // namespace Quarvel
