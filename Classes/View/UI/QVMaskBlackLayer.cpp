#include "View/UI/QVMaskBlackLayer.h"

namespace Quarvel {

QVMaskBlackLayer* QVMaskBlackLayer::create() {
    return platform::createAutoreleased<QVMaskBlackLayer>();
}

bool QVMaskBlackLayer::init() {
    return platform::Layer::init();
}

void QVMaskBlackLayer::update() {
    ++updateCount_;
}

} // namespace Quarvel
