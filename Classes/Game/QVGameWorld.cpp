#include "Game/QVGameWorld.h"

namespace Quarvel {

namespace {
QVGameWorld* instance = nullptr;
}

QVGameWorld* QVGameWorld::shared() {
    if (!instance) instance = new QVGameWorld();
    return instance;
}

void QVGameWorld::purge() {
    delete instance;
    instance = nullptr;
}

void QVGameWorld::clear() {
    serverTimeOffset_ = 0;
}

} // namespace Quarvel
