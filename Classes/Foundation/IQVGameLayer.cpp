#include "Foundation/IQVGameLayer.h"

namespace Quarvel {

namespace {

struct Holder {
    IQVGameLayer::Factory factory = nullptr;
    IQVGameLayer* layer = nullptr;   // retained
};

Holder& holder() {
    static Holder held;
    return held;
}

} // namespace

IQVGameLayer* IQVGameLayer::shared() {
    Holder& held = holder();
    if (!held.layer && held.factory) {
        held.layer = held.factory();
        if (held.layer) held.layer->retain();
    }
    return held.layer;
}

void IQVGameLayer::purge() {
    // Emptied first: what goes with the layer and asks for it on its way out does not get
    // the dying one.
    IQVGameLayer* layer = holder().layer;
    holder().layer = nullptr;
    if (layer) layer->release();
}

void IQVGameLayer::installFactory(Factory factory) {
    holder().factory = factory;
}

} // namespace Quarvel
