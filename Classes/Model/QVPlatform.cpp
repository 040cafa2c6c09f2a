/*
 * Keeps one instance, created on demand, that logs and counts its ticks; after purge() the next
 * shared() call builds a new one.
 */
#include "Model/QVPlatform.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
QVPlatform* instance = nullptr;
}

QVPlatform* QVPlatform::shared() {
    if (!instance) instance = new QVPlatform();
    return instance;
}

void QVPlatform::purge() {
    delete instance;
    instance = nullptr;
}

void QVPlatform::clear() {
    tickCount_ = 0;
}

void QVPlatform::tick() {
    QVCallLog::note("QVPlatform::tick");
    ++tickCount_;
}

} // namespace Quarvel
