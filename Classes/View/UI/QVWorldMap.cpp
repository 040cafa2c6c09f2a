#include "View/UI/QVWorldMap.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

QVWorldMap* QVWorldMap::create() {
    return platform::createAutoreleased<QVWorldMap>();
}

bool QVWorldMap::init() {
    if (!platform::Layer::init()) return false;
    container_ = platform::Node::create();
    if (!container_) return false;
    addChild(container_);
    return true;
}

void QVWorldMap::tickFast(float) {
    QVCallLog::note("QVWorldMap::tickFast");
    ++tickFastCount_;
}

void QVWorldMap::clear() {
    occupiedForts_.clear();
}

void QVWorldMap::dealNotification() {
    ++notificationCount_;
}

void QVWorldMap::refreshForts(QVData*, bool) {
    ++refreshCount_;
}

} // namespace Quarvel
