#include "Engine/Ability/RTSAbilityFactory.h"

namespace Quarvel {

namespace {
RTSAbilityFactory* instance = nullptr;
}

RTSAbilityFactory* RTSAbilityFactory::shared() {
    if (!instance) instance = new RTSAbilityFactory();
    return instance;
}

void RTSAbilityFactory::purge() {
    delete instance;
    instance = nullptr;
}

void RTSAbilityFactory::notifyEvent(int event, IRTSUnit* /*unit*/, IRTSUnit* /*other*/) {
    ++eventCount_;
    lastEvent_ = event;
}

void RTSAbilityFactory::notifyDestroy(IRTSUnit* unit, IRTSUnit* killer) {
    notifyEvent(5, unit, killer);   // RTS_UNIT_EVENT_DESTROY
}

} // namespace Quarvel
