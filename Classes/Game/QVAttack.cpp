#include "Game/QVAttack.h"

#include "Foundation/QVCallLog.h"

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

void QVAttack::tick() {
    QVCallLog::note("QVAttack::tick");
    ++tickCount_;
    if (startOnNextTick_) {
        startOnNextTick_ = false;
        started_ = true;
    }
}

} // namespace Quarvel
