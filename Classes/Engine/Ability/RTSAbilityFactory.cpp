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

} // namespace Quarvel
