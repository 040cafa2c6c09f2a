#include "Engine/Effect/RTSEffects.h"

#include "Foundation/QVCallLog.h"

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
    QVCallLog::note("RTSEffects::tick");
    ++tickCount_;
}

} // namespace Quarvel
