#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSTriggerActionDelayCallTrigger* instance = nullptr;
}

RTSTriggerActionDelayCallTrigger* RTSTriggerActionDelayCallTrigger::shared() {
    if (!instance) instance = new RTSTriggerActionDelayCallTrigger();
    return instance;
}

void RTSTriggerActionDelayCallTrigger::purge() {
    delete instance;
    instance = nullptr;
}

void RTSTriggerActionDelayCallTrigger::clear() {
    tickCount_ = 0;
}

void RTSTriggerActionDelayCallTrigger::tick() {
    QVCallLog::note("RTSTriggerActionDelayCallTrigger::tick");
    ++tickCount_;
}

} // namespace Quarvel
