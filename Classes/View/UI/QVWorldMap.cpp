#include "View/UI/QVWorldMap.h"

namespace Quarvel {

QVWorldMap* QVWorldMap::create() {
    return platform::createAutoreleased<QVWorldMap>();
}

bool QVWorldMap::init() {
    return platform::Layer::init();
}

void QVWorldMap::tickFast(float) {
    ++tickFastCount_;
}

void QVWorldMap::dealNotification() {
    ++notificationCount_;
}

} // namespace Quarvel
