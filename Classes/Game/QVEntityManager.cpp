#include "Game/QVEntityManager.h"

namespace Quarvel {

namespace {
QVEntityManager* instance = nullptr;
}

QVEntityManager* QVEntityManager::shared() {
    if (!instance) instance = new QVEntityManager();
    return instance;
}

void QVEntityManager::purge() {
    delete instance;
    instance = nullptr;
}

void QVEntityManager::clear() {
    tickCount_ = 0;
    tickedSeconds_ = 0;
    tickFastCount_ = 0;
}

void QVEntityManager::tick(float dt) {
    ++tickCount_;
    tickedSeconds_ += dt;
}

void QVEntityManager::tickFast(float) {
    ++tickFastCount_;
}

} // namespace Quarvel
