#include "Engine/Unit/RTSHerosUtility.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSHerosUtility* instance = nullptr;
}

RTSHerosUtility* RTSHerosUtility::shared() {
    if (!instance) instance = new RTSHerosUtility();
    return instance;
}

void RTSHerosUtility::purge() {
    delete instance;
    instance = nullptr;
}

void RTSHerosUtility::clear() {
    tickCount_ = 0;
}

void RTSHerosUtility::tick() {
    QVCallLog::note("RTSHerosUtility::tick");
    ++tickCount_;
}

void RTSHerosUtility::reset() {
    tickCount_ = 0;
}

} // namespace Quarvel
