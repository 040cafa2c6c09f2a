#include "Engine/Weapon/RTSWeaponFireDot.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSWeaponFireDot* instance = nullptr;
}

RTSWeaponFireDot* RTSWeaponFireDot::shared() {
    if (!instance) instance = new RTSWeaponFireDot();
    return instance;
}

void RTSWeaponFireDot::purge() {
    delete instance;
    instance = nullptr;
}

void RTSWeaponFireDot::clear() {
    tickCount_ = 0;
}

void RTSWeaponFireDot::tick() {
    QVCallLog::note("RTSWeaponFireDot::tick");
    ++tickCount_;
}

void RTSWeaponFireDot::clean() {
}

} // namespace Quarvel
