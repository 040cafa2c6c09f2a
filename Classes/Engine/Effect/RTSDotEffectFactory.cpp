#include "Engine/Effect/RTSDotEffectFactory.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSDotEffectFactory* instance = nullptr;
}

RTSDotEffectFactory* RTSDotEffectFactory::shared() {
    if (!instance) instance = new RTSDotEffectFactory();
    return instance;
}

void RTSDotEffectFactory::purge() {
    delete instance;
    instance = nullptr;
}

void RTSDotEffectFactory::clear() {
    tickCount_ = 0;
}

void RTSDotEffectFactory::tick() {
    QVCallLog::note("RTSDotEffectFactory::tick");
    ++tickCount_;
}

void RTSDotEffectFactory::removeAll() {
}

} // namespace Quarvel
