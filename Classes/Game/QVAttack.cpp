#include "Game/QVAttack.h"

#include "Game/QVBaseObject.h"

namespace Quarvel {

namespace {
QVAttack* instance = nullptr;
}

QVAttack* QVAttack::shared() {
    if (!instance) instance = new QVAttack();
    return instance;
}

void QVAttack::purge() {
    delete instance;
    instance = nullptr;
}

void QVAttack::clear() {
    tickCount_ = 0;
    started_ = false;
    startOnNextTick_ = false;
}

QVAttack::~QVAttack() {
    platform::releaseAndNull(target_);
}

void QVAttack::setTarget(QVBaseObject* target) {
    platform::assignRetained(target_, target);
}

void QVAttack::tick() {
    ++tickCount_;
    if (startOnNextTick_) {
        startOnNextTick_ = false;
        started_ = true;
    }
}

} // namespace Quarvel
