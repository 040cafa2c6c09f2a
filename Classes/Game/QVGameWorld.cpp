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
    for (int& stock : resources_) stock = 0;
    protected_ = 0;
}

int QVGameWorld::getResource(int type) const {
    return type >= 0 && type < 5 ? resources_[type] : 0;
}

void QVGameWorld::setResurce(int type, int value) {
    if (type >= 0 && type < 5) resources_[type] = value;
}

} // namespace Quarvel
