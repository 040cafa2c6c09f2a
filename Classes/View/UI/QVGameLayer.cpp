#include "View/UI/QVGameLayer.h"

#include "View/UI/QVMaskBlackLayer.h"

namespace Quarvel {

QVGameLayer* QVGameLayer::create() {
    return platform::createAutoreleased<QVGameLayer>();
}

bool QVGameLayer::init() {
    return platform::Layer::init();
}

QVGameLayer::~QVGameLayer() {
    platform::releaseAndNull(maskBlackLayer_);
}

void QVGameLayer::tick() {
    ++tickCount_;
}

void QVGameLayer::setMaskBlackLayer(QVMaskBlackLayer* layer) {
    platform::assignRetained(maskBlackLayer_, layer);
}

} // namespace Quarvel
