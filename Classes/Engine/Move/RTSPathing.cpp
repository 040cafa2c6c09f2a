#include "Engine/Move/RTSPathing.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSPathing* instance = nullptr;
}

RTSPathing* RTSPathing::shared() {
    if (!instance) instance = new RTSPathing();
    return instance;
}

void RTSPathing::purge() {
    delete instance;
    instance = nullptr;
}

void RTSPathing::clear() {
    tickCount_ = 0;
}

void RTSPathing::tick() {
    QVCallLog::note("RTSPathing::tick");
    ++tickCount_;
}

void RTSPathing::resetCosts() {
}

} // namespace Quarvel
