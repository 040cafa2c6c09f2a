#include "Engine/Effect/RTSEffects.h"

namespace Quarvel {

namespace {
RTSEffects* instance = nullptr;
}

RTSEffects* RTSEffects::shared() {
    if (!instance) instance = new RTSEffects();
    return instance;
}

void RTSEffects::purge() {
    delete instance;
    instance = nullptr;
}

void RTSEffects::clear() {
    tickCount_ = 0;
}

void RTSEffects::tick() {
    ++tickCount_;
}

} // namespace Quarvel
