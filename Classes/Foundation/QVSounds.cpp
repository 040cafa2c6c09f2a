/*
 * Keeps a stopped flag and a count of ticks in one shared instance; clear zeroes the count but
 * leaves the flag, while purge discards both.
 */
#include "Foundation/QVSounds.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
QVSounds* instance = nullptr;
}

QVSounds* QVSounds::shared() {
    if (!instance) instance = new QVSounds();
    return instance;
}

void QVSounds::purge() {
    delete instance;
    instance = nullptr;
}

void QVSounds::clear() {
    tickCount_ = 0;
}

void QVSounds::stopAll() {
    stopped_ = true;
}

void QVSounds::startAll() {
    stopped_ = false;
}

void QVSounds::tick() {
    QVCallLog::note("QVSounds::tick");
    ++tickCount_;
}

} // namespace Quarvel
