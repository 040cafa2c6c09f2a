#include "Engine/Effect/RTSOrderTargetEffectFactory.h"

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
    ++tickCount_;
}

void RTSOrderTargetEffectFactory::removeAll() {
}

} // namespace Quarvel
