#include "View/UI/QVMaskBlackLayer.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

QVMaskBlackLayer* QVMaskBlackLayer::create() {
    return platform::createAutoreleased<QVMaskBlackLayer>();
}

bool QVMaskBlackLayer::init() {
    return platform::Layer::init();
}

void QVMaskBlackLayer::update() {
    QVCallLog::note("QVMaskBlackLayer::update");
    ++updateCount_;
}

} // namespace Quarvel
