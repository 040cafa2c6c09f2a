#include "View/UI/QVWorldMap.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

QVWorldMap* QVWorldMap::create() {
    return platform::createAutoreleased<QVWorldMap>();
}

bool QVWorldMap::init() {
    return platform::Layer::init();
}

void QVWorldMap::tickFast(float) {
    QVCallLog::note("QVWorldMap::tickFast");
    ++tickFastCount_;
}

void QVWorldMap::dealNotification() {
    ++notificationCount_;
}

void QVWorldMap::refreshForts(QVData*, bool) {
    ++refreshCount_;
}

} // namespace Quarvel
