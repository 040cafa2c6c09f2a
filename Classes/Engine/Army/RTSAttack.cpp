#include "Engine/Army/RTSAttack.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSAttack* instance = nullptr;
}

RTSAttack* RTSAttack::shared() {
    if (!instance) instance = new RTSAttack();
    return instance;
}

void RTSAttack::purge() {
    delete instance;
    instance = nullptr;
}

void RTSAttack::clear() {
    tickCount_ = 0;
    retreating_ = false;
    hasDeployUnit_ = false;
    deathCount_ = 0;
}

void RTSAttack::logDeath(IRTSUnit* unit) {
    if (unit) ++deathCount_;
}

void RTSAttack::tick() {
    QVCallLog::note("RTSAttack::tick");
    ++tickCount_;
}

} // namespace Quarvel
