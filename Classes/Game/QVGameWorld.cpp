#include "Game/QVGameWorld.h"

#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVGameWorld* s_world = nullptr;
}

QVGameWorld* QVGameWorld::shared() {
    if (!s_world) s_world = new QVGameWorld();
    return s_world;
}

void QVGameWorld::purge() {
    platform::releaseAndNull(s_world);
}

int QVGameWorld::getResource(int type) const {
    return type >= 0 && type < 5 ? resources_[type] : 0;
}

void QVGameWorld::setResurce(int type, int value) {
    if (type >= 0 && type < 5) resources_[type] = value;
}

void QVGameWorld::reload() {
    ++reloadCount_;
    platform::log("QVGameWorld::reload");
}

} // namespace Quarvel
