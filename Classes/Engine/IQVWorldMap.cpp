#include "Engine/IQVWorldMap.h"

#include "Platform/Draw/Layer.h"

namespace Quarvel {

namespace {

struct Holder {
    IQVWorldMap::Factory factory = nullptr;
    IQVWorldMap* map = nullptr;   // its layer retained
};

Holder& holder() {
    static Holder held;
    return held;
}

} // namespace

IQVWorldMap* IQVWorldMap::shared() {
    Holder& held = holder();
    if (!held.map && held.factory) {
        held.map = held.factory();
        if (held.map) held.map->asLayer()->retain();
    }
    return held.map;
}

void IQVWorldMap::purge() {
    // Emptied first: what goes with the map and asks for it on its way out does not get
    // the dying one.
    IQVWorldMap* map = holder().map;
    holder().map = nullptr;
    if (map) map->asLayer()->release();
}

void IQVWorldMap::installFactory(Factory factory) {
    holder().factory = factory;
}

} // namespace Quarvel
