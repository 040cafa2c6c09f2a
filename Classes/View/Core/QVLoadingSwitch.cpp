#include "View/Core/QVLoadingSwitch.h"

#include "View/Core/QVUILayers.h"

namespace Quarvel {

namespace {
QVLoadingSwitch* instance = nullptr;
}

QVLoadingSwitch* QVLoadingSwitch::shared() {
    if (!instance) {
        instance = platform::createAutoreleased<QVLoadingSwitch>();
        instance->retain();
    }
    return instance;
}

void QVLoadingSwitch::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

void QVLoadingSwitch::showIn() {
    QVLoadingSwitch* curtain = shared();
    if (!curtain->getParent()) QVUILayers::shared()->loadingLayer()->addChild(curtain);
    curtain->closed_ = true;
}

void QVLoadingSwitch::showOut() {
    shared()->closed_ = false;
}

} // namespace Quarvel
