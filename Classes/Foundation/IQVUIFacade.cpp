#include "Foundation/IQVUIFacade.h"

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVStorage.h"
#include "Platform/Core/Clock.h"

namespace Quarvel {

namespace {

IQVUIFacade*& installed() {
    static IQVUIFacade* facade = nullptr;
    return facade;
}

struct TouchClock {
    bool started = false;
    double start = 0;   // seconds since the epoch
};

TouchClock& touchClock() {
    static TouchClock clock;
    return clock;
}

// The registry keeps the touch time as a float, which cannot hold epoch seconds to the
// second, so it counts seconds since the facade first looked at the clock (a fresh
// process counts as just touched).
double secondsSinceFacadeStart() {
    TouchClock& clock = touchClock();
    if (!clock.started) {
        clock.start = platform::Clock::nowSeconds();
        clock.started = true;
    }
    return platform::Clock::nowSeconds() - clock.start;
}

} // namespace

IQVUIFacade* IQVUIFacade::shared() {
    static IQVUIFacade silent;
    IQVUIFacade* facade = installed();
    return facade ? facade : &silent;
}

void IQVUIFacade::install(IQVUIFacade* facade) { installed() = facade; }

void IQVUIFacade::setTouchTime() {
    QVGlobals::m_nTouchTime = static_cast<float>(secondsSinceFacadeStart());
}

bool IQVUIFacade::checkTouchTime() {
    return secondsSinceFacadeStart() - QVGlobals::m_nTouchTime > 300.0;
}

void IQVUIFacade::setPressTime() {
    QVStorage::shared()->setValue("press_time", std::to_string(QVCommUtil::getTimeByArea()));
}

bool IQVUIFacade::checkPressTime() {
    return QVStorage::shared()->getValue("press_time") == std::to_string(QVCommUtil::getTimeByArea());
}

void IQVUIFacade::resetTouchClock() {
    touchClock() = TouchClock();
    QVGlobals::m_nTouchTime = 0;
}

} // namespace Quarvel
