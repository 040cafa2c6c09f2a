#include "Engine/UI/RTSUIPrompt.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSUIPrompt* instance = nullptr;
}

RTSUIPrompt* RTSUIPrompt::shared() {
    if (!instance) instance = new RTSUIPrompt();
    return instance;
}

void RTSUIPrompt::purge() {
    delete instance;
    instance = nullptr;
}

void RTSUIPrompt::clear() {
    tickCount_ = 0;
}

void RTSUIPrompt::tick() {
    QVCallLog::note("RTSUIPrompt::tick");
    ++tickCount_;
}

} // namespace Quarvel
