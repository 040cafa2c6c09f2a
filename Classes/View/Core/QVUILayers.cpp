#include "View/Core/QVUILayers.h"

namespace Quarvel {

namespace {
QVUILayers* instance = nullptr;
}

QVUILayers* QVUILayers::shared() {
    if (!instance) {
        QVUILayers* layers = new QVUILayers();
        layers->init();
        instance = layers;
    }
    return instance;
}

void QVUILayers::purge() {
    if (!instance) return;
    instance->removeFromParentAndCleanup(true);
    instance->release();
    instance = nullptr;
}

} // namespace Quarvel
