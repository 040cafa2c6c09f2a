#include "Engine/Effect/RTSOrderTargetEffectFactory.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSOrderTargetEffectFactory* instance = nullptr;
}

RTSOrderTargetEffectFactory* RTSOrderTargetEffectFactory::shared() {
    if (!instance) instance = new RTSOrderTargetEffectFactory();
    return instance;
}

void RTSOrderTargetEffectFactory::purge() {
    delete instance;
    instance = nullptr;
}

void RTSOrderTargetEffectFactory::clear() {
    tickCount_ = 0;
}

void RTSOrderTargetEffectFactory::tick() {
    QVCallLog::note("RTSOrderTargetEffectFactory::tick");
    ++tickCount_;
}

void RTSOrderTargetEffectFactory::removeAll() {
}

} // namespace Quarvel
